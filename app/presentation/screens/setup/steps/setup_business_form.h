#pragma once
// The business step's texts and their rules, apart from the widgets.

#include <QString>
#include <optional>

struct SetupBusinessForm {
    QString businessName;
    QString phone;
    QString address;
    QString email;

    // Every text without surrounding white space.
    SetupBusinessForm trimmed() const;
};

// The message for the first broken rule of a trimmed form, or none. The
// name is checked first, then the phone, then the e-mail.
std::optional<QString> setupBusinessFormError(const SetupBusinessForm& form);
