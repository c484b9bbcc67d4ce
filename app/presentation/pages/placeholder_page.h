#pragma once
// Holds a page's place until its feature is built: shows the screen's name
// and the argument the route gave it.

#include <QWidget>
#include <optional>

class PlaceholderPage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString screenName READ screenName CONSTANT)
public:
    explicit PlaceholderPage(const QString& screenName, std::optional<QString> argument = std::nullopt,
                             QWidget* parent = nullptr);
    QString screenName() const { return objectName(); }
    const std::optional<QString>& argument() const { return _argument; }

private:
    std::optional<QString> _argument;
};
