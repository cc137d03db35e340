/*
 * Runs each .sql file of the demo directory whole, as one exec on the fixture's host connection; a
 * file that cannot be opened aborts the process.
 */
#include "support/DemoDatabase.h"
#include "support/BuildPaths.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>

void CarregaDemo(DbFixture &db)
{
    const QDir demo(QString::fromUtf8(kKaldoDemoDir));
    for (const QString &nome : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arquivo(demo.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("demo file not readable: %s", qPrintable(arquivo.fileName()));
        db.exec(QString::fromUtf8(arquivo.readAll()));
    }
}
