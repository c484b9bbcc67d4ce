#include <gtest/gtest.h>

#include "domain/printer_name.h"

TEST(PrinterName, NoPrinterNames) {
    struct Case {
        const char* name;
        bool none;
    };
    const Case cases[] = {
        {"", true},          {"Ninguna", true},  {"None", true},   {"Sunmi", false},
        {"EPSON_TM", false}, {"ninguna", false}, {"None ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNoPrinter(QString::fromUtf8(c.name)), c.none) << c.name;
}
