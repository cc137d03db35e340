/*
 * Builds the whole demo in one constructor call and takes it down with the object. The demo SQL
 * goes in first, since the manager's list of documents is read from it; settings, service
 * addresses and the manager's own tables follow. The session rows and the company are set before
 * DBSync gets the database. The destructor's body runs LibExit while the databases, the fakes and
 * the settings are all still alive.
 */
#include "support/AmbienteDemo.h"
#include "support/BuildPaths.h"
#include "support/DemoDatabase.h"
#include "support/TestCa.h"

#include "host/U_Library.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

AmbienteDemo::AmbienteDemo(int idioma)
{
    CarregaDemo(db);
    // What the demo has authorised, which a working manager holds.
    QStringList documentos;
    QSqlQuery q(db.host());
    if (!q.exec(QStringLiteral("select kaldo_demo.documentos_manager()")))
        qFatal("demo documents not readable");
    while (q.next())
        documentos << q.value(0).toString();
    manager.conhecer(documentos);
    db.exec(QStringLiteral("select kaldo_demo.aponta_manager(%1, %2)").arg(manager.port()).arg(manager.portaSat()));
    configura(QStringLiteral("SatManagerCnpj"), "12345678000195");
    configura(QStringLiteral("SatManagerGrupo"), "SAT");
    configura(QStringLiteral("SatManagerUsuario"), "caixa");
    configura(QStringLiteral("SatManagerSenha"), "sat-demo");

    configura(QStringLiteral("AverbacaoCTeEndereco"), averbacao.endereco().toUtf8());
    configura(QStringLiteral("HttpCaFile"), TestCa::CaFilePath().toUtf8());
    db.exec(QStringLiteral("update kaldo_ven.parametros set web_service_url = '%1' where codigo_empresa in (1, 2)")
                .arg(monitoramento.endereco()));

    const QDir nfse(QString::fromUtf8(kKaldoDemoDir) + QStringLiteral("/manager-nfse"));
    // Name order decides which script runs first, so a file may build on one sorted before it.
    for (const QString &nome : nfse.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arquivo(nfse.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            qFatal("demo file not readable: %s", qPrintable(arquivo.fileName()));
        managerNFSe.exec(QString::fromUtf8(arquivo.readAll()));
    }
    configura(QStringLiteral("EdocNFSeDriver"), "QPSQL");
    configura(QStringLiteral("EdocNFSeBanco"), managerNFSe.serverUri().toUtf8());
    configura(QStringLiteral("EdocNFSeUsuario"), managerNFSe.userName().toUtf8());

    // The language goes in as text: AmbienteDemo(2) stores '2' under *BDE*LANGUAGE.
    db.exec(QStringLiteral("insert into kaldo.kaldo_session (name, c_value, n_value) values"
                           " ('*BDE*LANGUAGE', '%1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)")
                .arg(idioma));
    db.exec(QStringLiteral("select kaldo_pkg_kaldo.set_empresa(1)"));
    QSqlDatabase host = db.host();
    DBSync(nullptr, &host, nullptr);
}

AmbienteDemo::~AmbienteDemo()
{
    LibExit();
}

void AmbienteDemo::configura(const QString &nome, const QByteArray &valor)
{
    // The list is the last member, so the settings are released before the fakes and databases
    // they point at.
    m_configuracoes << std::make_shared<ScopedSetting>(nome, valor);
}
