/*
 * Maps employee rows to models on the way out and change sets to companions on the way in, then
 * leaves the storage to the DAO. Creating and updating share companionOf, so both treat a field
 * that was not given in the same way. Nothing is cached: each listing asks the DAO again.
 */
#include "infrastructure/domain/repositories/employees/employees_repository.h"

#include "infrastructure/database/daos/employees_dao.h"

namespace {

// Filled by position: a member added to or moved within EmployeeModel needs the same change here.
EmployeeModel modelOf(const Employee& row) {
    return {row.id,         row.name,      row.identification, row.phone,    row.email,    row.position,
            row.baseSalary, row.entryDate, row.exitDate,       row.isActive, row.createdAt};
}

// An empty optional leaves the field as the companion was constructed, which keeps "not given"
// apart from a given zero or empty value. A baseSalary of 0 is written, an absent one is not.
template <class Field, class T>
void writeIfGiven(Field& field, const std::optional<T>& value) {
    if (value) field = *value;
}

// Only the given fields are present.
EmployeesCompanion companionOf(const EmployeeChanges& changes) {
    EmployeesCompanion values;
    writeIfGiven(values.id, changes.id);
    writeIfGiven(values.name, changes.name);
    writeIfGiven(values.identification, changes.identification);
    writeIfGiven(values.phone, changes.phone);
    writeIfGiven(values.email, changes.email);
    writeIfGiven(values.position, changes.position);
    writeIfGiven(values.baseSalary, changes.baseSalary);
    writeIfGiven(values.entryDate, changes.entryDate);
    writeIfGiven(values.exitDate, changes.exitDate);
    writeIfGiven(values.isActive, changes.isActive);
    writeIfGiven(values.createdAt, changes.createdAt);
    return values;
}

}  // namespace

std::vector<EmployeeModel> EmployeesRepository::getAllEmployees() {
    std::vector<EmployeeModel> employees;
    for (const Employee& row : _dao.getAllEmployees()) employees.push_back(modelOf(row));
    return employees;
}

// Completeness is not checked here; a field the caller left out reaches the DAO as absent.
void EmployeesRepository::createEmployee(const EmployeeChanges& employee) {
    _dao.insertEmployee(companionOf(employee));
}

void EmployeesRepository::updateEmployee(const EmployeeChanges& employee) {
    _dao.updateEmployee(companionOf(employee));
}

void EmployeesRepository::deactivateEmployee(qint64 id) { _dao.deactivateEmployee(id); }

void EmployeesRepository::deleteEmployeeForever(qint64 id) { _dao.deleteEmployeeForever(id); }
