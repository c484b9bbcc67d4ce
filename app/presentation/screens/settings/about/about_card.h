#pragma once
// The frame every card of the about page shares: card surface, a border in
// the border colour, rounded corners and a soft shadow.

#include "presentation/widgets/common/app_card.h"

class AboutCard final : public AppCard {
    Q_OBJECT
public:
    explicit AboutCard(QWidget* content, QWidget* parent = nullptr);
};
