#pragma once
// The drawing of a phone showing the mobile app's login page with the token
// filled in. It reacts to nothing.

#include <QWidget>

class QLabel;

class PhoneMockup final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 600;

    explicit PhoneMockup(QWidget* parent = nullptr);

    // "Esperando ID..." while the token text is the first-sale note.
    void setToken(const QString& tokenText);
    QString shownToken() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _token;
};
