#include "presentation/layouts/sidebar/exit_collaborators.h"

#include <QCoreApplication>

const Provider<ExitCollaborators> exitCollaboratorsProvider{
    "exitCollaboratorsProvider", [](AppContext&) { return std::make_shared<ExitCollaboratorsStandIn>(); }};

const Provider<std::function<void(int)>> processExitProvider{
    "processExitProvider", [](AppContext&) {
        return std::make_shared<std::function<void(int)>>([](int code) { QCoreApplication::exit(code); });
    }};
