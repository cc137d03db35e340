#pragma once
// The suite's global library data module. Other modules of the suite create
// it; this one never does, so Global_Library stays null here and every
// reader treats it as optional.
#include <QString>

struct TDBXConnection
{
    QString Database;
    QString UserName;
    QString Password;
};

class TGlobal_Library
{
public:
    TDBXConnection DBXConnection;
};

extern TGlobal_Library *Global_Library;
