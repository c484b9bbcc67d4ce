#pragma once
// A plain list of the seven colour styles until the styled tiles arrive:
// each style's label with a check on the current one; a tap passes its id on.

#include <QWidget>
#include <functional>

class StyleListStandIn final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& styleId)>;
    StyleListStandIn(const QString& currentId, Changed onChanged, QWidget* parent = nullptr);
};
