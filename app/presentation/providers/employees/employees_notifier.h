#pragma once
// Every employee, active and inactive, reloaded after each successful write.

#include "core/state/state_notifier.h"
#include "domain/models/employee_changes.h"
#include "domain/models/employee_model.h"

#include <vector>

class EmployeesRepository;

class EmployeesNotifier final : public StateNotifier<std::vector<EmployeeModel>> {
public:
    // Starts empty and loads at once; a failed first load is logged and the
    // list stays empty.
    explicit EmployeesNotifier(EmployeesRepository& repository);

    void loadEmployees();
    // Each write's error reaches the caller and leaves the list as it was.
    void addEmployee(const EmployeeChanges& employee);
    void updateEmployee(const EmployeeChanges& employee);
    void deactivateEmployee(qint64 id);
    void hardDeleteEmployee(qint64 id);

private:
    EmployeesRepository& _repository;
};
