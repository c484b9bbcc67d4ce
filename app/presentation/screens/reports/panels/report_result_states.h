#pragma once
// The parts every report panel shows for its result: the loading block, the
// error line, the empty-state text and the small figure tiles.

#include <QDateTime>
#include <QFrame>
#include <QString>

class QLabel;
class QVBoxLayout;

// A centred progress indicator with 40 pixels of space above and below.
QWidget* reportLoadingBlock();
// "Error: " and the error, in the error colour.
QLabel* reportErrorText(const QString& error);
// The muted text of a result with no rows.
QLabel* reportEmptyText(const QString& text);

// A figure large above its label in the muted colour.
class MiniStat : public QFrame {
    Q_OBJECT
public:
    MiniStat(const QString& value, const QString& label, QWidget* parent = nullptr);

    QString value() const;
    QString label() const;

private:
    QLabel* _value;
    QLabel* _label;
};

// Where a panel shows its result: one widget at a time, the one before
// deleted, unless it is the panel's own kept widget (a list it reuses).
class ReportResultSlot : public QWidget {
    Q_OBJECT
public:
    explicit ReportResultSlot(QWidget* parent = nullptr);

    void display(QWidget* next);
    // Shown again without being made afresh; the slot never deletes it.
    void keep(QWidget* kept) { _kept = kept; }
    QWidget* current() const { return _current; }

private:
    QVBoxLayout* _layout;
    QWidget* _current = nullptr;
    QWidget* _kept = nullptr;
};

// A picked "Desde" day from its 00:00:00; a picked "Hasta" day to its 23:59:59.
QDateTime startOfDay(const QDateTime& picked);
QDateTime endOfDay(const QDateTime& picked);
