#pragma once
// The screens and dialogs the screenshot tool can render, by name.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct Scene {
    QString name;
    QString description;
    // Builds the scene inside `window` (already sized, not yet shown).
    std::function<void(QWidget& window)> build;
};

const std::vector<Scene>& scenes();
