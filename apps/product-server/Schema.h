// The product server's own database layout.
#pragma once

#include "apps/product-server/Sqlite.h"

namespace ProductServer {

// Creates every table, column and index that is missing (a database of an older build gains
// what came later, its data kept) and switches the file to write-ahead logging, so that
// admin commands can write while a running server reads.
void CreateSchema(Database& db);

// Removes every row of every table (used when demo data replaces a database).
void ClearAllData(Database& db);

}  // namespace ProductServer
