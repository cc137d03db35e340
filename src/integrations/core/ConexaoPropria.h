#pragma once
// The integration modules' connections of their own to the suite's
// database (the webhook, the checkout): made from the host connection's
// server, user and password, separate from the host's connection, never
// shared, each under an alias of its own, and open for one operation. A lost
// link fails the operation like any database error; nothing reconnects and
// re-runs a write by itself.
#include <QString>

class TDatabase;

// The alias the host's connection component answers to.
inline QString AliasConexaoHost()
{
    return QStringLiteral("Data_Base");
}

// A fresh alias for one module instance's connection ("Webhooks.API.Conn#3").
QString AliasConexaoPropria(const QString &modulo);
// Copies "SERVER NAME", "USER NAME" and "PASSWORD" of the host's component
// into the connection's Params (the host's password is never logged).
void CopiaParametrosConexao(const TDatabase &host, TDatabase &propria);
