#pragma once
// What every data access object holds: the database it was made over.

class AppDatabase;

class DaoBase {
public:
    explicit DaoBase(AppDatabase& database) : _database(database) {}

protected:
    AppDatabase& database() const { return _database; }

private:
    AppDatabase& _database;
};
