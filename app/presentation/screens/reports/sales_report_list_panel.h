#pragma once
// "REPORTES DISPONIBLES": the seven entries of the report hub. An entry with
// a route pushes it over the hub; any other hands its id to the hub. Only
// entries without a route are ever shown selected.

#include <QAbstractButton>
#include <QFrame>
#include <functional>
#include <optional>
#include <vector>

struct ReportListEntry {
    QString id;
    QString title;
    QString subtitle;
    std::optional<QString> route;
    QString icon;  // Material name
};

class SalesReportListEntryButton : public QAbstractButton {
    Q_OBJECT
public:
    SalesReportListEntryButton(ReportListEntry entry, QWidget* parent = nullptr);

    const ReportListEntry& entry() const { return _entry; }
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void setCompact(bool compact);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ReportListEntry _entry;
    bool _selected = false;
    bool _compact = false;
};

class SalesReportListPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kCompactWidth = 320;
    // The window width below which the list is compact.
    static constexpr int kCompactBelow = 1200;

    SalesReportListPanel(QString selectedId, std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    static const std::vector<ReportListEntry>& entries();

    void setSelectedId(const QString& id);
    QString selectedId() const { return _selected; }
    void setCompact(bool compact);
    bool isCompact() const { return _compact; }
    SalesReportListEntryButton* entryButton(const QString& id) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void tapped(const ReportListEntry& entry);

    QString _selected;
    std::function<void(const QString&)> _onSelected;
    std::vector<SalesReportListEntryButton*> _buttons;
    class QLabel* _heading;
    class QVBoxLayout* _column;
    bool _compact = false;
};
