#pragma once
// The "Ajustes" hub: a large title, the panel with every settings tile, and
// the support contacts under it. Under 760 high the title is smaller and the
// spacing tighter.

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class SettingsGrid;

class SettingsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRegularFromHeight = 760;

    explicit SettingsScreen(const SettingsPagesDeps& deps, QWidget* parent = nullptr);

    bool compactForm() const { return _compact; }
    SettingsGrid* grid() const { return _grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyForm(bool compact);

    QVBoxLayout* _column = nullptr;
    QLabel* _title = nullptr;
    SettingsGrid* _grid = nullptr;
    bool _compact = false;
};
