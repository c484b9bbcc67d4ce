#pragma once
// The customers' way to their data access object. Database failures reach
// the caller unchanged: a customer with sales or credit payments is refused
// by the foreign keys, an id already taken by the key.

#include "domain/models/customer_model.h"

#include <vector>

class Clock;
class CustomerDao;

class CustomerRepository {
public:
    static constexpr qint64 kDefaultCustomerId = 1;
    static constexpr const char* kDefaultCustomerName = "Consumidor final";
    static constexpr const char* kDefaultCustomerType = "consumer_final";

    // `clock` dates the default customer when it has to be made again.
    CustomerRepository(CustomerDao& dao, const Clock& clock) : _dao(dao), _clock(clock) {}

    // Ascending id: the default customer first.
    std::vector<CustomerModel> getAllClients() const;
    // At most 50 by name, after `offset`.
    std::vector<CustomerModel> getClientsPaginated(qint64 offset) const;
    // Inserts every column, the model's id included; the new row id.
    qint64 addClient(const CustomerModel& customer) const;
    // False when no row has the model's id; nothing is created then.
    bool updateClient(const CustomerModel& customer) const;
    // 0 for the default customer, without a statement.
    int deleteClient(qint64 id) const;
    // Makes sure the default customer exists in the database in use.
    void insertDefaultClient() const;

private:
    CustomerDao& _dao;
    const Clock& _clock;
};
