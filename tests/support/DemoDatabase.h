#pragma once
// The demo data of scripts/run (db/demo, in file-name order) loaded into a
// test's fresh database, so a test opens the windows as scripts/run does.
class DbFixture;

void CarregaDemo(DbFixture &db);
