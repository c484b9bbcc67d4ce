#pragma once
// The page of "/ajustes/app-movil": the business id as the token for the
// phone app, the switch for uploading sales, the steps of linking a phone,
// the phones that asked for access and a drawing of the app's login.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <optional>

class ConnectedDevices;
class GeneralSettingsNotifier;
class PhoneMockup;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class MobileAppSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTwoColumnsAbove = 900;
    inline static const QString kNoIdToken = QStringLiteral("Realiza tu primera venta...");

    explicit MobileAppSettingsScreen(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

    bool twoColumns() const { return _twoColumns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _refresh();
    void _copyToClipboard();
    void _arrange(bool twoColumns);
    QWidget* _buildInfoPanel();

    SettingsPagesDeps _deps;
    GeneralSettingsNotifier& _settings;
    QBoxLayout* _columns = nullptr;
    QWidget* _infoPanel = nullptr;
    QWidget* _mockupHolder = nullptr;
    PhoneMockup* _mockup = nullptr;
    QWidget* _tokenBox = nullptr;
    QLineEdit* _token = nullptr;
    QToolButton* _copy = nullptr;
    QLabel* _firstSaleNote = nullptr;
    QCheckBox* _sync = nullptr;
    QVBoxLayout* _devicesSlot = nullptr;
    ConnectedDevices* _devices = nullptr;
    bool _twoColumns = false;
    bool _arranged = false;
};
