#pragma once
// The colour-mode choice: one tile per mode ("Claro", "Oscuro", "Sistema"),
// the current one tinted in the primary colour. Three tiles share a row from
// 480 wide; below that two do and the third wraps. Tapping a tile passes its
// mode on, also when it is already the current one.

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <vector>

struct ModeOption {
    QString value;
    QString label;
    QString icon;
};

class ModeTile final : public QAbstractButton {
    Q_OBJECT
public:
    ModeTile(ModeOption option, bool selected, QWidget* parent = nullptr);
    const ModeOption& option() const { return _option; }
    bool selected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ModeOption _option;
    bool _selected;
};

class ModeSelector final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static constexpr int kTileHeight = 88;
    static constexpr int kThreeAcrossFrom = 480;

    using Changed = std::function<void(const QString& mode)>;

    ModeSelector(const QString& current, Changed onChanged, QWidget* parent = nullptr);

    static const std::vector<ModeOption>& options();
    // The width of each tile in a selector `width` wide.
    static double tileWidth(double width);
    const std::vector<ModeTile*>& tiles() const { return _tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {3 * 140 + 2 * kGap, kTileHeight}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void _place();
    std::vector<ModeTile*> _tiles;
};
