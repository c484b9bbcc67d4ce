/*
 * Every write goes to the repository first and is followed by a fresh read of the whole list, so
 * what is published is what the repository returns, not a list patched in place.
 */
#include "presentation/providers/employees/employees_notifier.h"

#include "core/log_sink.h"
#include "infrastructure/domain/repositories/employees/employees_repository.h"

EmployeesNotifier::EmployeesNotifier(EmployeesRepository& repository) : _repository(repository) {
    // Only this first load is caught; a later loadEmployees() lets its exception through to the
    // caller.
    try {
        loadEmployees();
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo cargar la lista de empleados"), error);
    }
}

void EmployeesNotifier::loadEmployees() { publish(_repository.getAllEmployees()); }

void EmployeesNotifier::addEmployee(const EmployeeChanges& employee) {
    // A throw here skips the reload, so nothing new is published.
    _repository.createEmployee(employee);
    loadEmployees();
}

void EmployeesNotifier::updateEmployee(const EmployeeChanges& employee) {
    _repository.updateEmployee(employee);
    loadEmployees();
}

void EmployeesNotifier::deactivateEmployee(qint64 id) {
    _repository.deactivateEmployee(id);
    loadEmployees();
}

void EmployeesNotifier::hardDeleteEmployee(qint64 id) {
    _repository.deleteEmployeeForever(id);
    loadEmployees();
}
