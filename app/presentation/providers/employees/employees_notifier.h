#pragma once
// Every employee, active and inactive, reloaded after each successful write.

#include "core/state/state_notifier.h"
#include "infrastructure/database/tables/employees/employees_row.h"

#include <vector>

class EmployeesRepository;

class EmployeesNotifier final : public StateNotifier<std::vector<Employee>> {
public:
    // Starts empty and loads at once; a failed first load is logged and the
    // list stays empty.
    explicit EmployeesNotifier(EmployeesRepository& repository);

    void loadEmployees();
    // Each write's error reaches the caller and leaves the list as it was.
    void addEmployee(const EmployeesCompanion& employee);
    void updateEmployee(const EmployeesCompanion& employee);
    void deactivateEmployee(qint64 id);
    void hardDeleteEmployee(qint64 id);

private:
    EmployeesRepository& _repository;
};
