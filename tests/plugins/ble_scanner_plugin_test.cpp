#include "ble_scanner/qt_ble_scanner.h"

#include <gtest/gtest.h>

#include <QBluetoothLocalDevice>
#include <stdexcept>

// CI machines have no Bluetooth adapter: the scanner must say so instead of
// pretending to scan.
TEST(QtBleScanner, WithoutAnAdapterItAnswersNotSupportedAndRefusesToScan) {
    if (!QBluetoothLocalDevice::allDevices().isEmpty()) GTEST_SKIP() << "this machine has a Bluetooth adapter";
    platform::PluginRegistry registry;
    provideBleScanner(registry);
    const auto scanner = registry.get<platform::BleScanner>();
    ASSERT_TRUE(scanner);
    EXPECT_FALSE(scanner->isSupported());
    int results = 0;
    const platform::Subscription kept = scanner->subscribe([&](const platform::BleDevice&) { ++results; });
    EXPECT_THROW(scanner->startScan(5000), std::runtime_error);
    EXPECT_EQ(results, 0);
}
