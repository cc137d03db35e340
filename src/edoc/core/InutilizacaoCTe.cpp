/*
 * Voids a range of CT-e numbers through the manager and keeps the stored row in step with the
 * answer. The typed range is checked and worded for the user by the text functions, then
 * InutilizaFaixa takes it from the dataset and hands it to InutilizarFaixa, which locks the range,
 * stores its row, posts the request and classifies the reply. The row is written before the
 * request goes out, so a lost answer still leaves a record that a later attempt finds and
 * completes. The outcome then decides what becomes of the dataset's pending row and whether an
 * exception carries the manager's text to the user.
 */
#include "edoc/core/InutilizacaoCTe.h"
#include "edoc/core/RotaDocumento.h"
#include "edoc/core/TX2Writer.h"

#include "framework/core/U_RotinasTexto.h"
#include "platform/core/ColumnLimit.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TField.h"
#include "platform/core/TQuery.h"
#include "framework/core/U_RotinasBD.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// The text after the first occurrence of c, the whole text without one.
QString depoisDe(const QString &texto, QChar c)
{
    const int p = texto.indexOf(c);
    return p < 0 ? texto : texto.mid(p + 1);
}

} // namespace

// Returns the first problem found, or an empty text when the range may be sent. Blank fields are
// tested before the numbers are parsed, so that an empty field gets its own message rather than
// the one about whole numbers.
QString VerificaFaixaInutilizacao(const TFaixaInutilizacao &faixa, bool *aviso)
{
    if (aviso)
        *aviso = false;
    if (faixa.numeroInicial.trimmed().isEmpty())
        return QCoreApplication::translate("TF_Inutilizacao_CTe", "O Campo faixa inicial deve ser preenchido!");
    if (faixa.numeroFinal.trimmed().isEmpty())
        return QCoreApplication::translate("TF_Inutilizacao_CTe", "O Campo faixa final deve ser preenchido!");
    if (faixa.serie.trimmed().isEmpty())
        return QCoreApplication::translate("TF_Inutilizacao_CTe", "O Campo Série deve ser preenchido!");
    if (!faixa.temEmitente)
        return QCoreApplication::translate("TF_Inutilizacao_CTe", "O Emitente deve ser preenchido!");
    const QString numeros = VerificaNumerosFaixa(faixa.numeroInicial, faixa.numeroFinal, faixa.digitos, aviso);
    if (!numeros.isEmpty())
        return numeros;
    if (faixa.motivo.size() < 15)
        return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                           "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
    return {};
}

// Checks only the two numbers, so it can be used without the series, issuer or reason. *aviso
// becomes true just for a range in reverse order; unreadable numbers return a text with it false.
QString VerificaNumerosFaixa(const QString &inicialTexto, const QString &finalTexto, int digitos, bool *aviso)
{
    if (aviso)
        *aviso = false;
    const std::optional<qlonglong> inicial = NumeroDaFaixa(inicialTexto, digitos);
    const std::optional<qlonglong> final = NumeroDaFaixa(finalTexto, digitos);
    // The largest number with that many digits, for the message: 6 digits give 10^6 - 1, shown as
    // 999999 with thousands separators.
    const QString maior = FormatFloat(QStringLiteral("#,##0"), std::pow(10.0, digitos) - 1);
    if (!inicial)
        return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                           "O campo faixa inicial deve ser um número inteiro de 1 a %1!")
            .arg(maior);
    if (!final)
        return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                           "O campo faixa final deve ser um número inteiro de 1 a %1!")
            .arg(maior);
    if (*final < *inicial) {
        if (aviso)
            *aviso = true;
        return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                           "O campo faixa inicial não pode ser maior que o campo faixa final!");
    }
    return {};
}

// Reads a positive whole number, or nothing. Leading zeros are skipped and do not count towards
// the digit limit: "007" gives 7 even with digitos 1, while "000", an empty text, a sign or a
// decimal mark gives nullopt.
std::optional<qlonglong> NumeroDaFaixa(const QString &texto, int digitos)
{
    static const QRegularExpression inteiro(QStringLiteral("^0*(\\d*)$"));
    const QRegularExpressionMatch m = inteiro.match(texto.trimmed());
    const QString significativos = m.hasMatch() ? m.captured(1) : QString();
    // The limit is held between 1 and 18 digits, because any 18-digit number fits in a qlonglong
    // and toLongLong therefore cannot overflow.
    if (significativos.isEmpty() || significativos.size() > qBound(1, digitos, 18))
        return std::nullopt;
    return significativos.toLongLong();
}

// Fills numbers, series and digit limit from the row; motivo and temEmitente are left for the
// caller. A digitosDocumento of 0 means that the column alone sets the limit, otherwise the
// smaller of the two applies.
TFaixaInutilizacao FaixaDaLinha(const TDataSet &linha, int digitosDocumento)
{
    const auto numero = [](const TField &f) {
        // Format 'f' with the shortest precision writes 1234567 in full instead of in exponent
        // form, which NumeroDaFaixa would refuse. Null becomes an empty text, so the blank-field
        // check catches it.
        return f.IsNull() ? QString() : QString::number(f.AsFloat(), 'f', QLocale::FloatingPointShortest);
    };
    const TField &inicial = linha.FieldByName(QStringLiteral("numero_inicial"));
    TFaixaInutilizacao faixa;
    faixa.numeroInicial = numero(inicial);
    faixa.numeroFinal = numero(linha.FieldByName(QStringLiteral("numero_final")));
    faixa.serie = linha.FieldByName(QStringLiteral("serie")).AsString();
    const int coluna = TColumnLimit::OfField(inicial).IntegerDigits();
    faixa.digitos = digitosDocumento > 0 ? qMin(digitosDocumento, coluna) : coluna;
    return faixa;
}

QString PerguntaInutilizacao(const TFaixaInutilizacao &faixa)
{
    // Both ends are normalised before they are compared, so "007" and "7" are worded as a single
    // number. A text that does not parse is shown as typed, without outer blanks.
    const auto numero = [&](const QString &texto) {
        const std::optional<qlonglong> n = NumeroDaFaixa(texto, faixa.digitos);
        return n ? QString::number(*n) : texto.trimmed();
    };
    const QString inicial = numero(faixa.numeroInicial);
    const QString final = numero(faixa.numeroFinal);
    const QString serie = faixa.serie.trimmed();
    const QString numeros =
        inicial == final
            ? QCoreApplication::translate("TF_Inutilizacao_CTe", "Série %1: número %2").arg(serie, inicial)
            : QCoreApplication::translate("TF_Inutilizacao_CTe", "Série %1: números %2 a %3").arg(serie, inicial, final);
    return QCoreApplication::translate("TF_Inutilizacao_CTe", "Deseja realmente Inutilizar essa faixa de numeração?")
           + QStringLiteral("\r\r") + numeros;
}

// Each filled value goes out twice: as its own field and as a line of the TX2 text, which is added
// last, encoded, as "arquivo". Empty values are left out of both, so the two copies always carry
// the same fields.
ManagerFields CamposInutilizacao(const QString &ano, const QString &cnpj, const TFaixaInutilizacao &faixa)
{
    ManagerFields campos;
    TTX2Lines arquivo;
    const ManagerFields todos = {{QStringLiteral("Ano"), ano},
                                 {QStringLiteral("cnpj"), cnpj},
                                 {QStringLiteral("Serie"), faixa.serie},
                                 {QStringLiteral("CTIni"), faixa.numeroInicial},
                                 {QStringLiteral("CTFin"), faixa.numeroFinal},
                                 {QStringLiteral("Justificativa"), faixa.motivo}};
    for (const auto &[nome, valor] : todos) {
        if (valor.isEmpty())
            continue;
        campos.append({nome, valor});
        arquivo.AddField(nome, valor);
    }
    campos.append({QStringLiteral("arquivo"), EncodeUrlParam(arquivo.Text())});
    return campos;
}

// Raises with the text after the second comma, so "EXCEPTION,EErro,Falha no envio" gives "Falha no
// envio". With one comma the text after it is used, and without any the whole reply.
void ValidaExceptionInutilizacao(const QString &retorno)
{
    if (!InutilizacaoAceita(retorno))
        throw Exception(depoisDe(depoisDe(retorno, QLatin1Char(',')), QLatin1Char(',')));
}

// Acceptance needs positive proof: the "|102|" mark must be present and no error or rejection word
// may appear. An empty or unknown reply is therefore not accepted. The rejection word is looked
// for both with and without accents, in any case.
bool InutilizacaoAceita(const QString &retorno)
{
    const QString maiusculo = retorno.toUpper();
    return !retorno.contains(QLatin1String("EXCEPTION")) && !maiusculo.contains(QLatin1String("REJEICAO"))
           && !retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
           && maiusculo.contains(QLatin1String("|102|"));
}

// Splits a reply into protocol and message, dropping the field between them: "123|102|Faixa
// homologada" becomes "123 102 Faixa homologada", giving protocol "123" and message "Faixa
// homologada". With fewer than three parts the message stays empty.
TRetornoInutilizacao LerRetornoInutilizacao(const QString &retorno)
{
    QString texto = retorno.trimmed();
    texto.replace(QLatin1Char('|'), QLatin1Char(' '));
    texto.replace(QLatin1Char(';'), QLatin1Char(' '));
    TRetornoInutilizacao r;
    const int p1 = texto.indexOf(QLatin1Char(' '));
    r.protocolo = p1 < 0 ? texto : texto.left(p1);
    const QString resto = p1 < 0 ? QString() : texto.mid(p1 + 1);
    const int p2 = resto.indexOf(QLatin1Char(' '));
    r.mensagem = p2 < 0 ? QString() : resto.mid(p2 + 1);
    return r;
}

// Tells a real refusal from a reply that proves nothing. Without EXCEPTION, the second field must
// pass numeroDoManager; a reply with no "|" has an empty second field. InutilizarFaixa undoes a
// new row only when this is true.
bool RecusaInutilizacaoLegivel(const QString &retorno)
{
    if (retorno.contains(QLatin1String("EXCEPTION")))
        return true;
    return numeroDoManager(retorno.section(QLatin1Char('|'), 1, 1));
}

// Gives "1-5 série 2", or just "1-5" when the series is blank.
QString FaixaNoLog(const TFaixaPedida &faixa)
{
    const QString numeros = faixa.inicial.trimmed() + QLatin1Char('-') + faixa.final.trimmed();
    return faixa.serie.trimmed().isEmpty()
               ? numeros
               : QCoreApplication::translate("TF_Inutilizacao_CTe", "%1 série %2").arg(numeros, faixa.serie.trimmed());
}

QString TextoFaixaJaInutilizada(const TFaixaPedida &faixa, const QString &protocolo)
{
    if (faixa.serie.trimmed().isEmpty())
        return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                           "A faixa de numeração %1 a %2 já foi inutilizada! Protocolo: %3")
            .arg(faixa.inicial.trimmed(), faixa.final.trimmed(), protocolo);
    return QCoreApplication::translate("TF_Inutilizacao_CTe",
                                       "A faixa de numeração %1 a %2 da série %3 já foi inutilizada! Protocolo: %4")
        .arg(faixa.inicial.trimmed(), faixa.final.trimmed(), faixa.serie.trimmed(), protocolo);
}

namespace {

// The issuer's columns, the series and the numbers of the range's row.
QString condicaoFaixa(const TTabelaFaixas &tabela)
{
    QString condicao;
    // Column names go straight into the SQL, so they must come from the program's own table
    // description; the values are bound as :dono0, :dono1 and so on. Casting both sides to text
    // lets numeric and text columns share one condition.
    for (int i = 0; i < tabela.dono.size(); ++i)
        condicao += QStringLiteral("cast(%1 as text) = cast(:dono%2 as text) and ").arg(tabela.dono.at(i).first).arg(i);
    // coalesce makes a Null series equal to a blank one; a plain comparison with Null would never
    // find that row.
    return condicao + QStringLiteral("coalesce(serie, '') = coalesce(cast(:serie as text), '')"
                                     " and numero_inicial = cast(:inicial as numeric)"
                                     " and numero_final = cast(:final as numeric)");
}

// Binds the parameters that condicaoFaixa wrote. The owner index must run over the same list in
// both, and the two functions have to change together.
void ligarFaixa(TQuery &q, const TTabelaFaixas &tabela, const TFaixaPedida &faixa)
{
    for (int i = 0; i < tabela.dono.size(); ++i)
        q.ParamByName(QStringLiteral("dono%1").arg(i)).SetAsString(tabela.dono.at(i).second);
    q.ParamByName(QStringLiteral("serie")).SetAsString(faixa.serie.trimmed());
    q.ParamByName(QStringLiteral("inicial")).SetAsString(faixa.inicial.trimmed());
    q.ParamByName(QStringLiteral("final")).SetAsString(faixa.final.trimmed());
}

// A stored range as lerFaixa found it. An empty protocolo means the row exists but its voiding was
// never confirmed, so the request is sent again.
struct TFaixaGravada
{
    qlonglong id = 0;
    QString protocolo, retorno;
};

// The range's row, under a lock of the range that lasts the transaction: a
// second voiding of it waits, then reads what the first one left. A row
// with a protocol comes before one without (ranges stored twice before).
std::optional<TFaixaGravada> lerFaixa(const TTabelaFaixas &tabela, const TFaixaPedida &faixa)
{
    // The lock is released when the transaction ends, so the caller must have opened one before
    // this point; InutilizarFaixa does.
    TQuery trava(tabela.conexao);
    trava.SQL.SetText(QStringLiteral("select pg_advisory_xact_lock(hashtext(cast(:chave as text)))"));
    // The lock key joins table, owner values, series and both numbers, as in "tabela|123|1|5|9".
    // Two ranges whose keys hash alike merely wait for each other; the row itself is found by the
    // full condition.
    QString chave = tabela.tabela;
    for (const auto &d : tabela.dono)
        chave += QLatin1Char('|') + d.second;
    chave += QLatin1Char('|') + faixa.serie.trimmed() + QLatin1Char('|') + faixa.inicial.trimmed() + QLatin1Char('|')
             + faixa.final.trimmed();
    trava.ParamByName(QStringLiteral("chave")).SetAsString(chave);
    trava.Open();
    trava.Close();
    TQuery q(tabela.conexao);
    // False sorts before true in PostgreSQL, so "numero_protocolo is null" puts rows with a
    // protocol first, and the lowest id settles ties. A table without an answer column returns
    // Null under the same alias, which keeps the reading code uniform.
    q.SQL.SetText(QStringLiteral("select %1 id, numero_protocolo, %2 retorno from %3 where %4"
                                 " order by numero_protocolo is null, %1 limit 1")
                      .arg(tabela.colunaId,
                           tabela.colunaRetorno.isEmpty() ? QStringLiteral("cast(null as text)") : tabela.colunaRetorno,
                           tabela.tabela, condicaoFaixa(tabela)));
    ligarFaixa(q, tabela, faixa);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return TFaixaGravada{q.FieldByName(QStringLiteral("id")).AsLargeInt(),
                         q.FieldByName(QStringLiteral("numero_protocolo")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("retorno")).AsString()};
}

// The log row of the voiding's exchange, written when the voiding ends,
// after its transaction.
struct TRegistroFaixa
{
    // Held by reference, so the route must outlive this object. troca stays empty until an
    // exchange is reported, and then nothing is logged, as for a range that was already voided.
    TRotaDocumento &rota;
    QString faixa;
    std::optional<QString> troca;
    ~TRegistroFaixa()
    {
        if (troca)
            rota.registrarTroca(QStringLiteral("Inutilização"), faixa, *troca);
    }
};

} // namespace

// Runs one voiding inside a transaction and reports the outcome in desfecho instead of raising for
// a refusal or a missing answer. gravar is called only when no row of the range exists and must
// return the new row's id; protocoloDe is called only on an accepted reply.
TInutilizacaoFaixa InutilizarFaixa(TRotaDocumento &rota, const TTabelaFaixas &tabela, const TFaixaPedida &faixa,
                                   const ManagerFields &campos, bool omitirVazios,
                                   const std::function<qlonglong()> &gravar,
                                   const std::function<QString(const QString &)> &protocoloDe)
{
    TInutilizacaoFaixa r;
    // Declared before the transaction on purpose: locals are destroyed in reverse order, so the
    // log row is written after the commit or rollback and survives an undone voiding.
    TRegistroFaixa registro{rota, FaixaNoLog(faixa), std::nullopt};
    TTransaction transacao(TDatabase::Resolve(tabela.conexao));
    if (const std::optional<TFaixaGravada> gravada = lerFaixa(tabela, faixa)) {
        r.id = gravada->id;
        r.protocolo = gravada->protocolo;
        // A stored protocol settles the matter: the earlier answer is returned and the manager is
        // not asked again. A row without one keeps its id and goes on to the request.
        if (!r.protocolo.isEmpty()) {
            r.desfecho = TDesfechoInutilizacao::JaInutilizada;
            r.resposta = gravada->retorno;
            return r;
        }
    } else {
        r.id = gravar();
        r.linhaNova = true;
    }
    // Only a missing answer is turned into an outcome here. Any other exception leaves the
    // function before a Commit.
    try {
        r.resposta = rota.postar(QStringLiteral("inutiliza"), campos, omitirVazios,
                                 [&](const QString &texto, bool) { registro.troca = texto; });
    } catch (const EManagerSemResposta &e) {
        r.falha = e.Message();
    }
    const bool respondeu = r.falha.isEmpty();
    const QString protocolo = respondeu && InutilizacaoAceita(r.resposta) ? protocoloDe(r.resposta).trimmed() : QString();
    // An accepted reply whose protocol fails this test is not stored as a success; it falls
    // through to SemConfirmacao, and the row remains open for another attempt.
    if (numeroDoManager(protocolo)) {
        // The manager's first protocol stays: the row is written only
        // while it has none.
        TQuery atualiza(tabela.conexao);
        // The third argument adds ", coluna = :retorno" only when the table has an answer column,
        // and the parameter is bound under the same condition below.
        atualiza.SQL.SetText(QStringLiteral("update %1 set numero_protocolo = :protocolo%3"
                                            " where %2 = :id and numero_protocolo is null")
                                 .arg(tabela.tabela, tabela.colunaId,
                                      tabela.colunaRetorno.isEmpty()
                                          ? QString()
                                          : QStringLiteral(", %1 = :retorno").arg(tabela.colunaRetorno)));
        atualiza.ParamByName(QStringLiteral("protocolo")).SetAsString(protocolo);
        if (!tabela.colunaRetorno.isEmpty())
            atualiza.ParamByName(QStringLiteral("retorno")).SetAsString(r.resposta);
        atualiza.ParamByName(QStringLiteral("id")).SetAsLargeInt(r.id);
        atualiza.ExecSQL();
        r.desfecho = TDesfechoInutilizacao::Aceita;
        r.protocolo = protocolo;
        transacao.Commit();
        return r;
    }
    if (respondeu && !InutilizacaoAceita(r.resposta) && RecusaInutilizacaoLegivel(r.resposta)) {
        // Refused: a row this voiding wrote is undone with the transaction;
        // one that stood before stays as it was.
        r.desfecho = TDesfechoInutilizacao::Recusada;
        // The id no longer points to a stored row, so it is cleared for the caller.
        if (r.linhaNova)
            r.id = 0;
        return r;
    }
    // The range's row stands: the manager may have voided it whatever
    // became of its answer.
    r.desfecho = TDesfechoInutilizacao::SemConfirmacao;
    transacao.Commit();
    return r;
}

// Voids the range in the dataset's current row and keeps the pending updates in line with the
// database. It returns for an accepted or already voided range; a refused or unconfirmed one ends
// in an exception with the text for the user.
TInutilizacaoFaixa InutilizaFaixa(TRotaDocumento &rota, TQuery &faixa, const TTabelaFaixas &tabela,
                                  const ManagerFields &campos, bool omitirVazios,
                                  const std::function<QString(const QString &)> &protocoloDe)
{
    TField &id = faixa.FieldByName(tabela.colunaId);
    // A row still being edited is posted first, so that the range read next is what the user
    // typed.
    if (faixa.Editing())
        faixa.Post();
    const TFaixaInutilizacao digitada = FaixaDaLinha(faixa, 0);
    const TFaixaPedida pedida{digitada.serie, digitada.numeroInicial, digitada.numeroFinal};
    const TInutilizacaoFaixa r = InutilizarFaixa(
        rota, tabela, pedida, campos, omitirVazios,
        [&] {
            // Runs inside InutilizarFaixa's transaction, after the lock, so the insert is undone
            // along with a refused voiding.
            faixa.ApplyUpdates();
            return qlonglong(id.AsFloat());
        },
        protocoloDe);
    switch (r.desfecho) {
    case TDesfechoInutilizacao::Aceita:
        // A new row is now in the database, so its pending update is cleared. When the range was
        // already stored, the typed copy was never applied and is dropped; otherwise it could be
        // inserted later as a duplicate.
        if (r.linhaNova)
            faixa.CommitUpdates();
        else
            faixa.CancelUpdates();
        return r;
    case TDesfechoInutilizacao::JaInutilizada:
        return r;
    case TDesfechoInutilizacao::Recusada: {
        QString texto;
        // ValidaExceptionInutilizacao is called just to extract the manager's text from the reply;
        // the exception is caught and its message reused in the one thrown below.
        try {
            ValidaExceptionInutilizacao(r.resposta);
        } catch (const Exception &e) {
            texto = e.Message();
        }
        if (!r.linhaNova)
            texto += QLatin1Char('\r')
                     + QCoreApplication::translate("TF_Inutilizacao_CTe", "A faixa continua gravada sem protocolo: o "
                                                                          "Manager eDoc não confirmou a inutilização.");
        throw Exception(texto);
    }
    case TDesfechoInutilizacao::SemConfirmacao:
        break;
    }
    if (r.linhaNova) {
        // The typed row is stored: what the dialog still holds is a new
        // row, for a range typed anew.
        faixa.Edit();
        // The new key keeps the pending row apart from the one just committed, which holds the old
        // id.
        id.SetAsFloat(ProximoSequencial(tabela.sequencia));
        faixa.Post();
    }
    // Without an answer the connection failure is shown, otherwise the text taken from the reply.
    // An accepted reply with an unusable protocol raises nothing here, and the text stays empty.
    QString texto = r.falha;
    if (texto.isEmpty()) {
        try {
            ValidaExceptionInutilizacao(r.resposta);
        } catch (const Exception &e) {
            texto = e.Message();
        }
    }
    throw Exception(QCoreApplication::translate("TF_Inutilizacao_CTe",
                                                "Inutilização sem confirmação do Manager eDoc! A faixa foi gravada "
                                                "sem protocolo; inutilize a mesma faixa novamente para confirmá-la.")
                    + QLatin1Char('\r') + texto);
}
