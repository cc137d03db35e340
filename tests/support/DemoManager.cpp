#include "support/DemoManager.h"

#include <QDateTime>

DemoManager::DemoManager()
{
    // Only what it authorised prints, as on a real manager; service notes
    // it knows by their RPS number and series.
    m_impressao.setSomenteDoArmazem(true);
    m_impressao.setConhece([this](const FakePeer::Request &r) {
        const QString nrps = r.queryValue(QStringLiteral("NumRPS"));
        return !nrps.isEmpty() && m_nfse.porRps(nrps, r.queryValue(QStringLiteral("SerieRPS"))).has_value();
    });
    // A service note's cancellation leaves it CANCELADA for the consults
    // that follow.
    m_eventos.script(QStringLiteral("nfse/cancela"), [this](const FakeManagerEventos::Campos &campos) {
        QString nrps, serie;
        for (const auto &[nome, valor] : campos) {
            if (nome.compare(QLatin1String("NumRPS"), Qt::CaseInsensitive) == 0)
                nrps = valor;
            else if (nome.compare(QLatin1String("SerieRPS"), Qt::CaseInsensitive) == 0)
                serie = valor;
        }
        if (!m_nfse.cancelar(nrps, serie) && !m_nfse.cancelar(nrps, QString()))
            return QStringLiteral("EXCEPTION|EspdManNFSeNotFoundException|RPS não encontrado");
        return QString();
    });
}

int DemoManager::conhecer(const QStringList &linhas)
{
    int conhecidos = 0;
    for (const QString &linha : linhas) {
        const QStringList c = linha.trimmed().split(QLatin1Char('|'));
        if (c.size() < 5 || c[1].trimmed().isEmpty())
            continue;
        const QString tipo = c[0].trimmed(), chave = c[1].trimmed(), situacao = c[4].trimmed();
        FakeManager::Documento doc;
        if (tipo == QLatin1String("cte"))
            doc = m_cte.autorizado(chave);
        else if (tipo == QLatin1String("nfe"))
            doc = m_nfe.autorizado(chave);
        else if (tipo == QLatin1String("nfce"))
            doc = m_nfce.autorizado(chave);
        else if (tipo == QLatin1String("mdfe")) {
            doc.chave = chave;
            doc.protocolo = QString::number(935250000000000 + conhecidos + 1);
            doc.cstat = QStringLiteral("100");
            doc.motivo = QStringLiteral("Autorizado o uso do MDF-e");
            doc.situacao = QStringLiteral("AUTORIZADA");
            doc.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        } else {
            continue;
        }
        doc.numero = c[2].trimmed();
        doc.serie = c[3].trimmed();
        if (situacao == QLatin1String("C")) {
            doc.situacao = QStringLiteral("CANCELADA");
            doc.dtCancelamento = doc.dtAutorizacao;
            doc.protocoloCancelamento = doc.protocolo;
        } else if (situacao == QLatin1String("E")) {
            doc.situacao = QStringLiteral("ENCERRADA");
            doc.dtEncerramento = doc.dtAutorizacao;
            doc.protocoloEncerramento = doc.protocolo;
        }
        m_manager.store(doc);
        ++conhecidos;
    }
    return conhecidos;
}
