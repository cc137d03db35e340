/*
 * Plays the service-note side of the manager, with its own list of notes beside the FakeManager's
 * store. envia turns the posted blocks into registered notes with handles; resolve and descarta
 * find them by handle, and consulta by a filter on their fields. Tests can also store, read and
 * cancel notes directly through the public methods. Each route offers its request to a script, but
 * routes differ in whether a scripted answer also stops the change to the list. m_mutex guards the
 * whole state, and since roteiro locks it too, handlers call roteiro before locking.
 */
#include "support/FakeManagerNFSe.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

FakePeer::Reply texto(const QString &corpo)
{
    return {200, corpo.toUtf8(), "text/plain; charset=utf-8"};
}

QString valorDe(const FakeManagerNFSe::Campos &campos, const QString &nome)
{
    for (const auto &[n, v] : campos) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Serves both as the columns of a consult answer and as the values its filter compares. Names
// match in any case; an unknown one gives an empty string, and so does "cnpj", which consulta
// therefore compares on its own.
QString campoDaNota(const FakeManagerNFSe::Nota &n, const QString &campo)
{
    const QString c = campo.toLower();
    if (c == QLatin1String("handle"))
        return n.handle;
    if (c == QLatin1String("nprotocolo"))
        return n.protocolo;
    if (c == QLatin1String("idintegracao"))
        return n.idIntegracao;
    if (c == QLatin1String("motivo"))
        return n.motivo;
    if (c == QLatin1String("situacao"))
        return n.situacao;
    if (c == QLatin1String("dtcancelamento"))
        return n.dtCancelamento;
    if (c == QLatin1String("dtautorizacao"))
        return n.dtAutorizacao;
    if (c == QLatin1String("nrps"))
        return n.nrps;
    if (c == QLatin1String("serie"))
        return n.serie;
    if (c == QLatin1String("nprotcanc"))
        return n.protocoloCancelamento;
    return {};
}

} // namespace

FakeManagerNFSe::FakeManagerNFSe(FakeManager &manager, const QString &cnpj) : m_manager(manager), m_cnpj(cnpj)
{
    FakePeer &peer = m_manager.peer();
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfse/envia"), [this](const FakePeer::Request &r) { return envia(r); });
    peer.route("GET", QStringLiteral("/ManagerAPIWeb/nfse/consulta"),
               [this](const FakePeer::Request &r) { return consulta(r); });
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfse/resolve"), [this](const FakePeer::Request &r) {
        const Campos campos = FakeManager::fields(r.body);
        // The script runs first but replaces only the reply text: the note below changes state
        // even when the answer is scripted. An unknown handle still gets "OK".
        const QString roteirizado = roteiro(QStringLiteral("resolve"), campos);
        std::lock_guard l(m_mutex);
        const QString handle = valorDe(campos, QStringLiteral("Handle"));
        for (Nota &n : m_notas) {
            if (n.handle == handle) {
                n.situacao = m_situacaoResolve;
                // Only an authorisation fills protocol, reason and date: handle 7001 gets protocol
                // NFSE7001. With another word set the note changes its situation and keeps the
                // rest.
                if (n.situacao == QLatin1String("AUTORIZADA")) {
                    n.protocolo = QStringLiteral("NFSE") + handle;
                    n.motivo = QStringLiteral("Autorizada");
                    n.dtAutorizacao = QStringLiteral("05/11/2026 10:30:00");
                }
            }
        }
        return texto(roteirizado.isEmpty() ? QStringLiteral("OK") : roteirizado);
    });
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfse/descarta"), [this](const FakePeer::Request &r) {
        const Campos campos = FakeManager::fields(r.body);
        const QString roteirizado = roteiro(QStringLiteral("descarta"), campos);
        // Unlike in resolve, a scripted answer returns before the list is touched, so the note
        // stays and its handle is not logged as discarded.
        if (!roteirizado.isEmpty())
            return texto(roteirizado);
        std::lock_guard l(m_mutex);
        const QString handle = valorDe(campos, QStringLiteral("handle"));
        for (int i = 0; i < m_notas.size(); ++i) {
            if (m_notas[i].handle == handle) {
                // Removing by index is sound here because the loop returns at once and does not go
                // on over the shifted list.
                m_notas.removeAt(i);
                m_descartados << handle;
                return texto(QStringLiteral("OK"));
            }
        }
        return texto(QStringLiteral("EXCEPTION|EspdManNFSeNotFoundException|Handle não encontrado"));
    });
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfse/inutiliza"), [this](const FakePeer::Request &r) {
        const FakeManagerNFSe::Campos campos = FakeManager::fields(r.body);
        const QString roteirizado = roteiro(QStringLiteral("inutiliza"), campos);
        int protocolo;
        {
            std::lock_guard l(m_mutex);
            // Shares the counter with envia's handles and advances even when the answer is
            // scripted or repeated: after handle 7001, a voiding takes 2 and the next note becomes
            // 7003.
            protocolo = ++m_handle;
        }
        if (!roteirizado.isEmpty())
            return texto(roteirizado);
        const QString faixa = FakeManager::faixaInutilizada(QStringLiteral("nfse"), campos);
        // A range voided before gets its first answer back word for word; only a new one builds
        // and registers a text, such as "335260000000001|102|...".
        QString resposta = m_manager.inutilizacao(faixa);
        if (resposta.isEmpty()) {
            resposta = QStringLiteral("%1|102|102,Inutilização de número homologado").arg(335260000000000LL + protocolo);
            m_manager.registrarInutilizacao(faixa, resposta);
        }
        return texto(resposta);
    });
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfse/email"), [this](const FakePeer::Request &r) {
        const QString roteirizado = roteiro(QStringLiteral("email"), FakeManager::fields(r.body));
        return texto(roteirizado.isEmpty() ? QStringLiteral("Email enviado") : roteirizado);
    });
}

// Adds without looking for duplicates. For notes with the same number, porRps and cancelar take
// the one stored first.
void FakeManagerNFSe::store(const Nota &nota)
{
    std::lock_guard l(m_mutex);
    m_notas << nota;
}

QList<FakeManagerNFSe::Nota> FakeManagerNFSe::notas() const
{
    std::lock_guard l(m_mutex);
    return m_notas;
}

std::optional<FakeManagerNFSe::Nota> FakeManagerNFSe::porRps(const QString &nrps, const QString &serie) const
{
    std::lock_guard l(m_mutex);
    for (const Nota &n : m_notas) {
        // An empty series matches any series; a given one must be equal.
        if (n.nrps == nrps && (serie.isEmpty() || n.serie == serie))
            return n;
    }
    return std::nullopt;
}

// Cancels whatever the note's current situation is, and returns false when no note matches.
// Without a protocol it derives one by prefixing "C": NFSE7001 becomes CNFSE7001.
bool FakeManagerNFSe::cancelar(const QString &nrps, const QString &serie, const QString &protocolo)
{
    std::lock_guard l(m_mutex);
    for (Nota &n : m_notas) {
        if (n.nrps == nrps && (serie.isEmpty() || n.serie == serie)) {
            n.situacao = QStringLiteral("CANCELADA");
            n.dtCancelamento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            n.protocoloCancelamento = protocolo.isEmpty() ? QStringLiteral("C") + n.protocolo : protocolo;
            return true;
        }
    }
    return false;
}

std::optional<FakeManagerNFSe::Nota> FakeManagerNFSe::porIntegracao(const QString &id) const
{
    std::lock_guard l(m_mutex);
    for (const Nota &n : m_notas) {
        if (n.idIntegracao == id)
            return n;
    }
    return std::nullopt;
}

// Must be called before the post it should affect, since envia checks the mark when a block
// closes. Marks are kept, so later posts of the same id are refused too.
void FakeManagerNFSe::setJaExiste(const QString &idIntegracao)
{
    std::lock_guard l(m_mutex);
    m_jaExiste << idIntegracao;
}

void FakeManagerNFSe::setSituacaoResolve(const QString &situacao)
{
    std::lock_guard l(m_mutex);
    m_situacaoResolve = situacao;
}

void FakeManagerNFSe::script(const QString &rota, Script resposta)
{
    std::lock_guard l(m_mutex);
    m_scripts[rota] = std::move(resposta);
}

QStringList FakeManagerNFSe::descartados() const
{
    std::lock_guard l(m_mutex);
    return m_descartados;
}

QString FakeManagerNFSe::roteiro(const QString &rota, const Campos &recebido) const
{
    Script s;
    {
        std::lock_guard l(m_mutex);
        // Copied under the lock and run outside it, so a script may call store() or notas(). An
        // empty result means no script or no override, and callers then use their default.
        s = m_scripts.value(rota);
    }
    return s ? s(recebido) : QString();
}

FakePeer::Reply FakeManagerNFSe::envia(const FakePeer::Request &r)
{
    const Campos campos = FakeManager::fields(r.body);
    const QString roteirizado = roteiro(QStringLiteral("envia"), campos);
    const QString arquivo = valorDe(campos, QStringLiteral("arquivo"));
    std::lock_guard l(m_mutex);
    QString resposta;
    Nota nota;
    bool dentro = false;
    // Lines must end in CR LF and the block markers must match exactly. Each SALVARRPS adds one
    // line to the answer, in the order posted, whether the note is accepted or refused.
    for (const QString &linha : arquivo.split(QStringLiteral("\r\n"))) {
        const QString nome = linha.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so "idIntegracao=a=b" keeps the value "a=b".
        const QString valor = linha.section(QLatin1Char('='), 1);
        if (linha == QLatin1String("INCLUIRRPS")) {
            dentro = true;
            // Starts from an empty note so that a field missing in this block does not inherit the
            // previous block's value.
            nota = Nota{};
            nota.cnpj = m_cnpj;
        } else if (linha == QLatin1String("SALVARRPS")) {
            dentro = false;
            // A refused note gets no handle and is not stored, but the blocks after it are still
            // processed.
            if (m_jaExiste.contains(nota.idIntegracao)) {
                resposta += QStringLiteral("EXCEPTION|EspdManNFSeJaExisteException|A NFSe com Rps(%1) e Série(%2) já "
                                           "existe no Manager\r\n")
                                .arg(nota.nrps, nota.serie);
                continue;
            }
            // The first note sent to a fresh fake gets handle 7001.
            nota.handle = QString::number(7000 + ++m_handle);
            nota.situacao = QStringLiteral("REGISTRADA");
            nota.motivo = QStringLiteral("Registrada");
            m_notas << nota;
            resposta += nota.handle + QStringLiteral("|Lote recebido|\r\n");
        } else if (dentro) {
            if (nome == QLatin1String("idIntegracao"))
                nota.idIntegracao = valor;
            else if (nome == QLatin1String("NumeroRps") || nome == QLatin1String("Numerort"))
                nota.nrps = valor;
            else if (nome == QLatin1String("SerieRps") || nome == QLatin1String("codigoseriert"))
                nota.serie = valor;
        }
    }
    // The notes are already registered at this point; a script changes only what the sender reads.
    return texto(roteirizado.isEmpty() ? resposta : roteirizado);
}

FakePeer::Reply FakeManagerNFSe::consulta(const FakePeer::Request &r)
{
    const QString roteirizado = roteiro(QStringLiteral("consulta"), r.query);
    if (!roteirizado.isEmpty())
        return texto(roteirizado);
    const QStringList campos = r.queryValue(QStringLiteral("Campos")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // "a=1+and+b=2", the "+" read as blanks or kept.
    QMap<QString, QString> filtro;
    // "nrps=12+and+serie=1" becomes nrps → 12 and serie → 1. Keys are lowered for the comparison
    // below, and a repeated key keeps its last value.
    for (const QString &parte :
         r.queryValue(QStringLiteral("Filtro")).split(QRegularExpression(QStringLiteral("[+ ]and[+ ]")))) {
        filtro.insert(parte.section(QLatin1Char('='), 0, 0).toLower(), parte.section(QLatin1Char('='), 1));
    }
    std::unique_lock l(m_mutex);
    for (const Nota &n : m_notas) {
        bool ok = !filtro.isEmpty();
        for (auto it = filtro.cbegin(); it != filtro.cend(); ++it) {
            // Every condition must hold, with values compared exactly.
            if (campoDaNota(n, it.key()) != it.value() && !(it.key() == QLatin1String("cnpj") && n.cnpj == it.value()))
                ok = false;
        }
        if (!ok)
            continue;
        QString linha;
        // Each column ends in a bar, the last one too: "handle,situacao" gives "7001|REGISTRADA|".
        for (const QString &c : campos)
            linha += campoDaNota(n, c) + QLatin1Char('|');
        const Linha forma = m_linha;
        // Released so that the line function may call back into this object. From here on only the
        // copies are used, since the list may change, and the return below ends the loop: just the
        // first matching note is answered.
        l.unlock();
        if (forma) {
            // An empty result from the line function keeps the line as built.
            const QString dada = forma(linha);
            if (!dada.isEmpty())
                linha = dada;
        }
        return texto(linha + QStringLiteral("\r\n"));
    }
    return texto(QStringLiteral("Nenhum registro encontrado"));
}
