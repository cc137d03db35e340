/*
 * Joins several fakes on one manager so that they answer from shared documents. The constructor
 * installs scripts that decide on printing, cancelling and voiding; conhecer fills the stores
 * those scripts search, m_manager for documents with a key and m_nfse for service notes. Voiding
 * reads the range from the post with faixaPostada, then looks for an issued number inside it. The
 * scripts capture this, so the object must stay in place while they may run.
 */
#include "support/DemoManager.h"

#include <QDateTime>

namespace {

// The authority's rejection of a range holding a number already used.
const QString kFaixaUtilizada = QStringLiteral("|241|241,Rejeição: Um número da faixa já foi utilizado");

// The first field of that name wins, whatever its case; a missing field gives an empty string,
// just as an empty one does.
QString campo(const FakeManagerEventos::Campos &campos, const QString &nome)
{
    for (const auto &[n, v] : campos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Strips punctuation, so 12.345.678/0001-95 compares equal to the 14 digits inside a key.
QString digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c.isDigit())
            d += c;
    }
    return d;
}

// The posted range: CNPJ, series and first and last numbers (the CT-e's
// named CTIni and CTFin, the others' NFIni and NFFin).
struct Faixa
{
    QString cnpj;
    int serie = 0;
    qlonglong inicial = 0, final = 0;
};

Faixa faixaPostada(const FakeManagerEventos::Campos &campos)
{
    Faixa f;
    f.cnpj = digitos(campo(campos, QStringLiteral("CNPJ")));
    f.serie = campo(campos, QStringLiteral("Serie")).trimmed().toInt();
    // CTIni decides the names of both ends. A missing or unreadable number becomes 0.
    const bool cte = !campo(campos, QStringLiteral("CTIni")).isEmpty();
    f.inicial = campo(campos, cte ? QStringLiteral("CTIni") : QStringLiteral("NFIni")).trimmed().toLongLong();
    f.final = campo(campos, cte ? QStringLiteral("CTFin") : QStringLiteral("NFFin")).trimmed().toLongLong();
    return f;
}

// A document of the model whose key carries a number of the range.
bool numeroUtilizado(const FakeManager &manager, const QString &modelo, const Faixa &faixa)
{
    for (const FakeManager::Documento &d : manager.documents()) {
        // The key: state, year and month, CNPJ, model, series, number.
        if (d.chave.size() != 44 || d.chave.mid(20, 2) != modelo)
            continue;
        // A post without a CNPJ matches every issuer.
        if (!faixa.cnpj.isEmpty() && d.chave.mid(6, 14) != faixa.cnpj)
            continue;
        const qlonglong numero = d.chave.mid(25, 9).toLongLong();
        // Series and number compare as integers, so leading zeros do not matter: 001 and 000000123
        // in the key fall in series 1, range 120 to 130. Both ends belong to the range.
        if (d.chave.mid(22, 3).toInt() == faixa.serie && numero >= faixa.inicial && numero <= faixa.final)
            return true;
    }
    return false;
}

} // namespace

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
        const QString nrps = campo(campos, QStringLiteral("NumRPS")), serie = campo(campos, QStringLiteral("SerieRPS"));
        // The second try, with an empty series, runs only when the first does not succeed; the
        // exception goes out when both fail.
        if (!m_nfse.cancelar(nrps, serie) && !m_nfse.cancelar(nrps, QString()))
            return QStringLiteral("EXCEPTION|EspdManNFSeNotFoundException|RPS não encontrado");
        return QString();
    });
    // As the authority, it refuses to void a number that a document it
    // holds (authorised, cancelled or closed) carries: each kind's own,
    // by the model its key names.
    const auto recusaUsados = [this](FakeManagerEnvio &envio, const QString &modelo) {
        // modelo is captured by value, since the script is called after this lambda has returned.
        // All three kinds search the same store, and the model keeps an NF-e number from blocking
        // the same number of a CT-e.
        envio.script(QStringLiteral("inutiliza"), [this, modelo](const QString &recebido, const QString &) {
            const Faixa faixa = faixaPostada(FakeManager::fields(recebido.toUtf8()));
            return numeroUtilizado(m_manager, modelo, faixa) ? kFaixaUtilizada : QString();
        });
    };
    recusaUsados(m_nfe, QStringLiteral("55"));
    recusaUsados(m_cte, QStringLiteral("57"));
    recusaUsados(m_nfce, QStringLiteral("65"));
    m_nfse.script(QStringLiteral("inutiliza"), [this](const FakeManagerNFSe::Campos &campos) {
        const Faixa f = faixaPostada(campos);
        // Service notes are not searched by a 44-digit key, so the note's own RPS number, series
        // and status are compared.
        for (const FakeManagerNFSe::Nota &n : m_nfse.notas()) {
            const qlonglong numero = n.nrps.toLongLong();
            const bool emitida = n.situacao.compare(QLatin1String("AUTORIZADA"), Qt::CaseInsensitive) == 0
                                 || n.situacao.compare(QLatin1String("CANCELADA"), Qt::CaseInsensitive) == 0;
            // A CNPJ missing on either side does not rule the note out; only two different ones
            // do.
            const bool doEmitente = f.cnpj.isEmpty() || n.cnpj.isEmpty() || digitos(n.cnpj) == f.cnpj;
            if (emitida && doEmitente && n.serie.trimmed().toInt() == f.serie && numero >= f.inicial
                && numero <= f.final)
                return kFaixaUtilizada;
        }
        return QString();
    });
}

int DemoManager::conhecer(const QStringList &linhas)
{
    int conhecidos = 0;
    for (const QString &linha : linhas) {
        const QStringList c = linha.trimmed().split(QLatin1Char('|'));
        // Five fields are needed because c[4] is read below; the CNPJ after them is optional,
        // hence value(5). Lines with an empty key or an unknown kind are passed over and not
        // counted.
        if (c.size() < 5 || c[1].trimmed().isEmpty())
            continue;
        const QString tipo = c[0].trimmed(), chave = c[1].trimmed(), situacao = c[4].trimmed();
        if (tipo == QLatin1String("nfse")) {
            // A service note by its integration id, RPS number and series.
            FakeManagerNFSe::Nota nota;
            // The running count keeps the numbers apart within one call: a note on the first line
            // taken gets handle 990001 and a protocol ending in 1.
            nota.handle = QString::number(990000 + conhecidos + 1);
            nota.idIntegracao = chave;
            nota.nrps = c[2].trimmed();
            nota.serie = c[3].trimmed();
            nota.cnpj = c.value(5).trimmed();
            nota.protocolo = QString::number(335250000000000 + conhecidos + 1);
            nota.motivo = QStringLiteral("Autorizada");
            // Only C changes a service note's status; E, which closes the other kinds, leaves it
            // authorised.
            nota.situacao = situacao == QLatin1String("C") ? QStringLiteral("CANCELADA") : QStringLiteral("AUTORIZADA");
            nota.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (situacao == QLatin1String("C")) {
                nota.dtCancelamento = nota.dtAutorizacao;
                nota.protocoloCancelamento = nota.protocolo;
            }
            m_nfse.store(nota);
            ++conhecidos;
            continue;
        }
        FakeManager::Documento doc;
        if (tipo == QLatin1String("cte"))
            doc = m_cte.autorizado(chave);
        else if (tipo == QLatin1String("nfe"))
            doc = m_nfe.autorizado(chave);
        else if (tipo == QLatin1String("nfce"))
            doc = m_nfce.autorizado(chave);
        else if (tipo == QLatin1String("mdfe")) {
            // Manifests have no FakeManagerEnvio member to make the authorised record, so it is
            // written out here.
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
        // Cancelling and closing reuse the time and protocol of the authorisation, so these must
        // be filled in before this point.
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
