#pragma once
// Wraps a text field so that, while the on-screen keyboard covers the lower
// window and the field has the focus, a copy of it floats in a panel at the
// top where the user sees what is typed. The copy edits the same text.
// Switched on for the installation by a general setting; off, it is the
// plain field.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class KeyboardFloatingField : public QWidget {
    Q_OBJECT
public:
    // Builds the field (a QLineEdit, QPlainTextEdit or QTextEdit); called once
    // for the field in place and once for each floating copy.
    using Builder = std::function<QWidget*(QWidget* parent)>;

    static constexpr int kKeyboardUpInset = 120;  // a bottom inset above this means the keyboard is up

    KeyboardFloatingField(Builder builder, std::optional<QString> label = std::nullopt, bool multiline = false,
                          std::function<void(QWidget* copy)> onShown = {}, QWidget* parent = nullptr);
    ~KeyboardFloatingField() override;

    QWidget* field() const { return _field; }
    QWidget* floatingCopy() const { return _copy; }
    QWidget* panel() const { return _panel; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void scheduleSync();
    void sync();
    void showFloating();
    void buildPanel(QWidget* layer);
    void hideFloating();
    bool owns(const QWidget* focused) const;

    Builder _builder;
    std::optional<QString> _label;
    bool _multiline;
    std::function<void(QWidget*)> _onShown;
    QWidget* _field;
    QPointer<QWidget> _panel;
    QPointer<QWidget> _copy;
    QPointer<QObject> _insetWatched;
    QMetaObject::Connection _focusWatch;
};
