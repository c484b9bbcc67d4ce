#pragma once
// The colour roles of a Material Design 3 colour scheme: what the theme, the
// application palette and the style sheet are made of.
//
//   const ColorScheme& s = theme.colorScheme;
//   s.primary, s.onPrimary, s.surface, s.onSurface, s.error, s.outline ...
//   for (const auto& role : ColorScheme::roles()) qDebug() << role.name << (s.*role.color);

#include <QColor>

#include <array>

struct ColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor onSurfaceVariant, outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    struct Role {
        const char* name;
        QColor ColorScheme::*color;
    };
    static constexpr int kRoleCount = 46;
    // Every role with its name, in declaration order.
    static const std::array<Role, kRoleCount>& roles();
};
