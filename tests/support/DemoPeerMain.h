#pragma once
// The body of a demo fake's program: writes the fake's port to the file of
// --porta-arquivo (or to stdout), one line per listener when it has more,
// the tests' CA certificate (which an https fake's certificate chains to) to
// the file of --ca-arquivo, reports what arrived on stderr, and runs until
// SIGTERM or SIGINT.
#include "support/FakePeer.h"

#include <QCoreApplication>

#include <QList>

int ExecutaServicoDemo(QCoreApplication &app, const char *nome, FakePeer &peer);
int ExecutaServicoDemo(QCoreApplication &app, const char *nome, const QList<FakePeer *> &peers);
