#pragma once
// A first start cut before its installation file reached the disk leaves the
// account "admin" with the hash of a password shown nowhere.

class AppDatabase;

// While nothing but the first start is stored (one user; no product,
// register, sale or employee; the first setup not done) and the installation
// file holds no initial password, a new one is made, stored there and given
// to "admin", so the login offers it instead of locking the shop out. Throws
// InstallationSettingsError when that file is damaged.
void renewLostInitialPassword(AppDatabase& database);
