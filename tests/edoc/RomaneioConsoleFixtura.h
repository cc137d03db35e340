#pragma once
// The console over load lists for the load-list follow-ups: load lists with
// their carriers and exit notes, the console's selection (key 1) and shown
// load lists (key 14), a stand-in list in Q_Romaneio (the columns the
// follow-ups read; cached, so ticks stay in the console) and the progress
// log read back line by line with its colours.
#include "edoc/U_eDoc.h"
#include "framework/core/U_RotinasBD.h"
#include "support/ConsoleEdoc.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <memory>

namespace RomaneioConsole {

// The company Q_Romaneio's rows carry: what the follow-ups pass as the
// company of queryPrincipal.
constexpr int Empresa = 7;

using Console = ConsoleEdoc;

inline std::unique_ptr<DbFixture> banco()
{
    auto db = std::make_unique<DbFixture>();
    db->dataBase();
    db->exec(QStringLiteral(
        "insert into kaldo_ven.entidade (id_entidade, codigo_entidade, nome) values"
        " (30, 300, 'Transportes Monitorados Ltda'), (31, 301, 'Transportes Livres Ltda');"
        "insert into kaldo_ven.transportadora (id_entidade, utiliza_sistema_monitoramento) values (30, 1), (31, 0);"
        "insert into kaldo_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, layout_integracao)"
        " values (1, 1, 'T') on conflict (codigo_empresa) do update set utiliza_monitoramento_viagem = 1,"
        " layout_integracao = 'T'"));
    return db;
}

// A load list of company 1; carrier 300 monitors, 301 does not.
inline void romaneio(DbFixture &db, qlonglong numero, const QString &extra = {})
{
    db.exec(QStringLiteral("insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora,"
                           " transbordo_carga) values (%1, 1, 300, 0)")
                .arg(numero));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_ven.romaneio set %1 where sequencial_romaneio = %2").arg(extra).arg(numero));
}

// An exit note of the load list with its invoice ('I' approved, 'G' or null pending).
inline void nota(DbFixture &db, qlonglong id, qlonglong romaneio, const QString &situacao,
                 const QString &extra = {})
{
    db.exec(QStringLiteral("insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento,"
                           " serie, situacao) values (%1, 1, %1, '1', 'D');"
                           "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_nota_saida,"
                           " situacao) values (%1, %2, %1 + 100000, %3)")
                .arg(id)
                .arg(romaneio)
                .arg(situacao.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(situacao)));
    if (!extra.isEmpty())
        db.exec(QStringLiteral("update kaldo_mat.nota_saida set %1 where id_nota_fiscal = %2").arg(extra).arg(id));
}

inline void chave(int numero, const QList<qlonglong> &ids)
{
    LimpaClausulaIn(numero);
    for (qlonglong id : ids)
        InsereClausulaIn(numero, id);
}

// Q_Romaneio as a stand-in list opened over the given SQL (company Empresa
// unless the SQL says otherwise).
inline void abrirLista(TF_eDoc &c, const QString &sql = QStringLiteral("select 7 codigo_empresa, 0 sel, 1 id_nota_fiscal, 0 sequencial_romaneio"))
{
    c.Q_Romaneio.Close();
    c.Q_Romaneio.CachedUpdates = true;
    c.Q_Romaneio.SQL.SetText(sql);
    c.Q_Romaneio.Open();
}

inline const QString Preto = QStringLiteral("#000000");

struct Linha
{
    QString texto;
    QString cor;  // the colour's name ("#000000", "#008000", "#ff0000")
    bool operator==(const Linha &o) const { return texto == o.texto && cor == o.cor; }
};

inline const QString Verde = QStringLiteral("#008000");
inline const QString Vermelho = QStringLiteral("#ff0000");

// The log's lines in order, each with the colour of its first character
// (an empty line shows no colour and reads black; the trailing empty line a
// finished line leaves is not a line).
inline QList<Linha> linhas(const QTextEdit &log)
{
    QList<Linha> r;
    for (QTextBlock b = log.document()->begin(); b.isValid(); b = b.next()) {
        r << Linha{b.text(), b.text().isEmpty() ? Preto : b.begin().fragment().charFormat().foreground().color().name()};
    }
    if (!r.isEmpty() && r.last().texto.isEmpty())
        r.removeLast();
    return r;
}

inline QString mostra(const QList<Linha> &l)
{
    QStringList t;
    for (const Linha &x : l)
        t << x.cor + QLatin1Char(':') + x.texto;
    return t.join(QLatin1String(" | "));
}

} // namespace RomaneioConsole

Q_DECLARE_METATYPE(QList<RomaneioConsole::Linha>)

namespace QTest {
template <>
inline char *toString(const RomaneioConsole::Linha &l)
{
    return qstrdup(qPrintable(l.cor + QLatin1Char(':') + l.texto));
}
} // namespace QTest
