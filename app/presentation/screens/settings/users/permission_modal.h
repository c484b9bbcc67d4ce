#pragma once
// The permission editor: one section per module with a switch for the whole
// module and a tile per permission; saves the holder's grants through the
// assignment service. Read-only it only shows them. A dialog of the window's
// dialog host, 100 px in from the sides and 60 px from top and bottom, at most
// 800 px wide; X, "Cerrar" and a tap outside write nothing.

#include "domain/models/permission_model.h"
#include "presentation/screens/settings/users/users_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QFrame>
#include <map>
#include <memory>
#include <optional>

class PermissionRows;
class QCheckBox;
class QPushButton;
class QToolButton;

struct PermissionModalInput {
    QString kind;  // "rol" or "usuario"
    std::optional<qint64> holderId;
    PermissionSelection initial;
    bool readOnly = false;
    std::optional<QString> roleName;  // the title's role, from the user editor
};

class PermissionModalContent : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 800;

    PermissionModalContent(const UsersScreenDeps& deps, PermissionModalInput input, QWidget* parent = nullptr);

    QString title() const;
    const PermissionSelection& selection() const { return _permissions; }
    bool moduleEnabled(const QString& module) const;
    bool sectionExpanded(const QString& module) const;

    // A module's checkbox or a permission's tile as the user works them.
    void toggleModule(const QString& module, bool on);
    void togglePermission(const QString& key, bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }

    // The dialog over the window of `context`: the final selection when saved,
    // none when closed any other way.
    static QCoro::Task<std::optional<PermissionSelection>> show(QWidget* context, UsersScreenDeps deps,
                                                                PermissionModalInput input);

private:
    struct Section {
        QString module;
        QCheckBox* check = nullptr;
        QToolButton* arrow = nullptr;
        QWidget* body = nullptr;
        PermissionRows* rows = nullptr;
        bool expanded = false;
    };

    void buildSections(const GroupedPermissions& grouped, QWidget* list);
    void setExpanded(Section& section, bool expanded);
    void showModule(Section& section);
    QCoro::Task<void> save();
    Section* sectionOf(const QString& module);
    QString moduleOfKey(const QString& key) const;

    UsersScreenDeps _deps;
    PermissionModalInput _input;
    PermissionSelection _permissions;
    std::map<QString, bool> _moduleEnabled;
    std::vector<Section> _sections;
    const GroupedPermissions* _grouped = nullptr;
    bool _saving = false;  // a refused save waits for the administrator's password
    // Outlives the dialog: the opener reads it after the layer is gone.
    std::shared_ptr<std::optional<PermissionSelection>> _saved = std::make_shared<std::optional<PermissionSelection>>();
};
