#include "infrastructure/domain/repositories/employees/employees_repository.h"

#include "infrastructure/database/daos/employees_dao.h"

std::vector<Employee> EmployeesRepository::getAllEmployees() { return _dao.getAllEmployees(); }

void EmployeesRepository::createEmployee(const EmployeesCompanion& employee) { _dao.insertEmployee(employee); }

void EmployeesRepository::updateEmployee(const EmployeesCompanion& employee) { _dao.updateEmployee(employee); }

void EmployeesRepository::deactivateEmployee(qint64 id) { _dao.deactivateEmployee(id); }

void EmployeesRepository::deleteEmployeeForever(qint64 id) { _dao.deleteEmployeeForever(id); }
