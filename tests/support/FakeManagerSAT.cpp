/*
 * Issues, looks up and cancels receipts in memory behind three HTTP routes registered on a
 * FakeManager's peer. Each route builds its default answer and passes it through roteiro, where a
 * test's script may replace it. Sending and cancelling change the store only when the default
 * answer is the one that goes out. Receipts, scripts and the protocol counter share one mutex,
 * since requests run on the server's threads while a test calls the public methods from its own.
 */
#include "support/FakeManagerSAT.h"

namespace {

FakePeer::Reply texto(const QString &corpo)
{
    return {200, corpo.toUtf8(), "text/plain; charset=utf-8"};
}

// The body is one text URL-encoded whole.
QString corpo(const FakePeer::Request &r)
{
    // Blanks may arrive as "+", so a literal plus has to arrive as %2B.
    return FakePeer::percentDecode(r.body, true);
}

// The value of the first "name=value" line with this name, in any case. Only the first "=" splits,
// so "Obs=a=b" gives "a=b". Lines must end in CR LF, and a missing name gives an empty string, the
// same as an empty value.
QString valorLinha(const QString &texto, const QString &nome)
{
    for (const QString &linha : texto.split(QStringLiteral("\r\n"))) {
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        if (eq > 0 && linha.left(eq).compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(eq + 1);
    }
    return {};
}

} // namespace

FakeManagerSAT::FakeManagerSAT(FakeManager &manager) : m_manager(manager)
{
    FakePeer &peer = m_manager.peer();
    // The handlers capture this object, so it must live as long as requests can still reach the
    // peer.
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfce/envia"), [this](const FakePeer::Request &r) { return envia(r); });
    peer.route("GET", QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline"),
               [this](const FakePeer::Request &r) { return consulta(r); });
    peer.route("POST", QStringLiteral("/ManagerAPIWeb/nfce/cancela"), [this](const FakePeer::Request &r) { return cancela(r); });
}

QString FakeManagerSAT::chaveDe(const QString &id)
{
    // The id is padded to ten digits after a fixed prefix of 34: "42" ends the key in 0000000042.
    // An id that is not a number converts to 0, so all such ids share one key.
    return QStringLiteral("3526121234567800019559000123456700%1").arg(id.toLongLong(), 10, 10, QLatin1Char('0'));
}

void FakeManagerSAT::script(const QString &rota, Script resposta)
{
    std::lock_guard l(m_mutex);
    m_scripts.insert(rota, std::move(resposta));
}

void FakeManagerSAT::emitir(const Cupom &cupom)
{
    std::lock_guard l(m_mutex);
    m_cupons.insert(cupom.id, cupom);
}

bool FakeManagerSAT::tem(const QString &id) const
{
    std::lock_guard l(m_mutex);
    return m_cupons.contains(id);
}

FakeManagerSAT::Cupom FakeManagerSAT::cupom(const QString &id) const
{
    std::lock_guard l(m_mutex);
    return m_cupons.value(id);
}

QString FakeManagerSAT::roteiro(const QString &rota, const QString &recebido, const QString &padrao) const
{
    Script script;
    {
        // The script is copied under the lock and run after it is released, so it may itself call
        // tem, cupom or emitir, which take the same mutex.
        std::lock_guard l(m_mutex);
        script = m_scripts.value(rota);
    }
    const QString resposta = script ? script(recebido, padrao) : QString();
    return resposta.isEmpty() ? padrao : resposta;
}

FakePeer::Reply FakeManagerSAT::envia(const FakePeer::Request &r)
{
    const QString tx2 = corpo(r);
    const QString id = valorLinha(tx2, QStringLiteral("IdIntegracao"));
    Cupom c;
    int protocolo;
    {
        std::lock_guard l(m_mutex);
        protocolo = ++m_protocolo;
        c = m_cupons.value(id);
    }
    // An id sent again keeps its key, number and issue time, and only its TX2 is replaced. A new
    // one takes its number from the protocol, so protocol 7 gives "000007".
    if (c.id.isEmpty()) {
        c.id = id;
        c.chave = chaveDe(id);
        c.numero = QStringLiteral("%1").arg(protocolo, 6, 10, QLatin1Char('0'));
        c.status = QStringLiteral("06000");
        c.emissao = QDateTime(QDate(2026, 12, 16), QTime(10, 45, 30));
    }
    c.tx2 = tx2;
    const QString padrao = QStringLiteral("%1|%2|06000|Emitido com sucesso + conteudo notas.").arg(protocolo).arg(c.chave);
    const QString resposta = roteiro(QStringLiteral("envia"), tx2, padrao);
    if (resposta == padrao && !id.isEmpty())
        emitir(c);
    return texto(resposta);
}

FakePeer::Reply FakeManagerSAT::consulta(const FakePeer::Request &r)
{
    const QString filtro = r.queryValue(QStringLiteral("filtro"));
    // Everything after the first "=" is the id; a filter without "=" gives an empty one.
    const QString id = filtro.section(QLatin1Char('='), 1);
    QString padrao = QStringLiteral("Nenhum registro foi encontrado");
    if (tem(id)) {
        const Cupom c = cupom(id);
        padrao = QStringList{c.chave,
                             QStringLiteral("SAT"),
                             c.status,
                             QStringLiteral("0000"),
                             c.emissao.toString(QStringLiteral("yyyy-MM-dd")),
                             c.emissao.toString(QStringLiteral("HHmmss")),
                             c.numero,
                             QStringLiteral("900004019"),
                             QStringLiteral("1"),
                             c.status == QLatin1String("07000") ? QStringLiteral("Cupom cancelado")
                                                                : QStringLiteral("Emitido com sucesso"),
                             QStringLiteral("0")}
                     .join(QLatin1Char('|'));
    }
    return texto(roteiro(QStringLiteral("consultaoffline"), id, padrao));
}

FakePeer::Reply FakeManagerSAT::cancela(const FakePeer::Request &r)
{
    const QString chave = valorLinha(corpo(r), QStringLiteral("chavenota"));
    QString id;
    int protocolo;
    {
        std::lock_guard l(m_mutex);
        for (auto it = m_cupons.cbegin(); it != m_cupons.cend(); ++it) {
            if (it->chave == chave)
                id = it.key();
        }
        // Sends and cancellations draw on the same counter, and a cancellation that finds no
        // receipt uses up a number too.
        protocolo = ++m_protocolo;
    }
    const QString padrao = id.isEmpty() ? QStringLiteral("EXCEPTION|EspdManSATException|Cupom não encontrado no SAT")
                                        : QStringLiteral("%1|07000|Cupom cancelado com sucesso").arg(protocolo);
    const QString resposta = roteiro(QStringLiteral("cancela"), chave, padrao);
    // A scripted answer that differs leaves the receipt as it was, so a test can refuse a
    // cancellation and still find the receipt issued.
    if (resposta == padrao && !id.isEmpty()) {
        Cupom c = cupom(id);
        c.status = QStringLiteral("07000");
        emitir(c);
    }
    return texto(resposta);
}
