#pragma once
// The result cards of the report panels as one virtualised list: a model of
// the row count and a view that paints only the cards on screen, each made
// from its row when painted. A ledger of a million movements opens as fast
// as one of ten.

#include <QColor>
#include <QListView>
#include <functional>
#include <vector>

struct ReportCardText {
    QString text;
    QColor color;
    bool bold = false;
};

struct ReportCard {
    enum class Lead { none, badge, arrowIn, arrowOut };
    // The arrow of an in or out card: up for what rises the stock, down for what lowers it.
    static QString arrowIcon(Lead lead);
    Lead lead = Lead::none;
    QString badge{};  // the text in the circle of Lead::badge
    QColor leadColor{};
    QString title{};
    QString subtitle{};
    // At the right: side by side on one line, or one above the other.
    std::vector<ReportCardText> right{};
    bool rightStacked = false;
};

class ReportCardList : public QListView {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 60;
    static constexpr int kGap = 8;
    // Taller lists scroll inside.
    static constexpr int kMaxHeight = 560;

    using CardAt = std::function<ReportCard(int row)>;

    explicit ReportCardList(QWidget* parent = nullptr);

    void setCards(int count, CardAt cardAt);
    int count() const;
    ReportCard cardAt(int row) const;

    QSize sizeHint() const override;

private:
    class Model;
    Model* _model;
};
