#include "support/DemoDatabase.h"
#include "support/DbFixture.h"

#include <QDir>
#include <QFile>

void CarregaDemo(DbFixture &db)
{
    const QDir demo(QStringLiteral(KALDO_DEMO_DIR));
    for (const QString &nome : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arquivo(demo.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("demo file not readable: %s", qPrintable(arquivo.fileName()));
        db.exec(QString::fromUtf8(arquivo.readAll()));
    }
}
