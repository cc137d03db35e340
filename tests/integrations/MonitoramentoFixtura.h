/*
 * Fills the registry with one company per layout, each tied to its own API, and gives tests small
 * helpers to set and read the state the core works from: a load list's status, and an API's token
 * with its login stamp. registra needs a fresh database and the URL of a running fake, and must
 * finish before a core is opened. The helpers only update or read rows it has inserted.
 */
#pragma once
// The trip-monitoring tests' registry and load list: company 1 on layout
// 'P' (API 41 at the fake routing service), company 2 on 'T' (API 42),
// company 3 on 'X' (API 43, its login at the same fake); load list 500 of
// company 1 with orders 501 and 502 on route R-77, load list 600 of
// company 2 and 700 of company 3.
#include "RegistroFixtura.h"

#include "support/FakeRoteirizador.h"

namespace MonitoramentoFixtura {

// The three passwords differ, so a request signed with another API's password can be told from a
// right one.
inline const QString kSenhaRotas = QStringLiteral("Senha-Rotas-7q");
inline const QString kSenhaRisco = QStringLiteral("Senha-Risco-3w");
inline const QString kSenhaEntregas = QStringLiteral("Senha-Entregas-5e");
inline constexpr int kApiRotas = 41;
inline constexpr int kApiRisco = 42;
inline constexpr int kApiEntregas = 43;
// Resource ids of API 41.
inline constexpr int kRecursoLogin = 410;
inline constexpr int kRecursoConfirmar = 411;
// Stored under the name 'consultarliberacaoViagem' but given the same path as 413, kLiberar. The
// name of 414 differs from it by a single letter and leads to kConsultar, so the path alone does
// not tell 412 from 413.
inline constexpr int kRecursoLiberarEnvio = 412;
inline constexpr int kRecursoLiberar = 413;
inline constexpr int kRecursoConsultar = 414;
// Valid on the base registration only; EntregasFixtura::registra deletes this row.
inline constexpr int kRecursoLoginEntregas = 430;

inline void registra(DbFixture &db, const QUrl &url)
{
    using RegistroFixtura::executa;
    const QString base = url.toString();
    // All three APIs share one base URL, and only the resource paths separate them at the fake.
    // The dominio and usuario of API 41 are stored with a blank at each end, so a request shows
    // whether they were trimmed.
    executa(db, QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, dominio, usuario, senha)"
                               " values (41, 'Pathfind', ?, ' OPX-9 ', ' kaldo ', ?), (42, 'Trafegus', ?, null, 'risco', ?),"
                               " (43, 'Ravex', ?, null, 'entregas', ?)"),
            {base, kSenhaRotas, base, kSenhaRisco, base, kSenhaEntregas});
    // Eight paths bind by position to nine resources, because 420 has its path written in the SQL.
    // A resource added in the middle needs its path at the same place in the list.
    executa(db, QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                               " id_integracao_recurso, stored_procedure) values"
                               " (41, 'Authenticate', 410, ?), (41, 'confirmarCarregamento', 411, ?),"
                               " (41, 'consultarliberacaoViagem', 412, ?), (41, 'liberarViagem', 413, ?),"
                               " (41, 'consultaliberacaoViagem', 414, ?),"
                               " (42, 'Authenticate', 420, '/trafegus/nao-usado'), (42, 'confirmarCarregamento', 421, ?),"
                               " (43, 'Authenticate', 430, ?), (43, 'confirmarCarregamento', 431, ?)"),
            {FakeRoteirizador::kLogin, FakeRoteirizador::kConfirmar, FakeRoteirizador::kLiberar,
             FakeRoteirizador::kLiberar, FakeRoteirizador::kConsultar, FakeRoteirizador::kConfirmar,
             FakeRoteirizador::kTokenEntregas, FakeRoteirizador::kConfirmar});
    // Each company fills just the API column of its own layout and leaves the other two null. Load
    // list 500 is the only one with a driver and with routes on its orders.
    db.exec(QStringLiteral(
        "insert into kaldo_ven.parametros (codigo_empresa, layout_integracao, id_api_carga_pathfind,"
        " id_api_carga_trafegus, codigo_pgr_padrao, id_api_ravex) values"
        " (1, 'P', 41, null, null, null), (2, 'T', null, 42, 'PGR-1', null), (3, 'X', null, null, null, 43);"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, codigo_motorista) values"
        " (500, 1, 'ABC1D23', 77), (600, 2, 'RSK0A11', null), (700, 3, 'ENT2B22', null);"
        "insert into kaldo_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, rota_monitoramento_id,"
        " rota_monitoramento_poi) values"
        " (501, 500, 1, 'R-77', 'POI-1'), (502, 500, 1, 'R-77', 'POI-2'), (601, 600, 2, null, null),"
        " (701, 700, 3, null, null);"));
}

inline QString status(DbFixture &db, int romaneio)
{
    // A null status reads as the text 'null', so an assertion can tell it from an empty string.
    return db.scalar(QStringLiteral("select coalesce(status_monitoramento, 'null') from kaldo_ven.romaneio"
                                    " where sequencial_romaneio = %1").arg(romaneio)).toString();
}

inline void defineStatus(DbFixture &db, int romaneio, const QString &valor)
{
    // An empty valor is stored as null: after defineStatus(db, 500, "") status(db, 500) returns
    // "null".
    RegistroFixtura::executa(db, QStringLiteral("update kaldo_ven.romaneio set status_monitoramento = ?"
                                                " where sequencial_romaneio = ?"),
                             {valor.isEmpty() ? QVariant() : QVariant(valor), romaneio});
}

// A token stored for the API and its login stamped at `carimbo`.
inline void tokenGuardado(DbFixture &db, int api, int recursoLogin, const QString &token, const QString &carimbo)
{
    // Token and stamp live in two tables, and nothing here checks that recursoLogin belongs to
    // api, so the caller must pass a matching pair such as 41 and 410.
    RegistroFixtura::executa(db, QStringLiteral("update kaldo_mat.integracao_api set token = ? where id_integracao_api = ?"),
                             {token, api});
    // An empty carimbo clears the stamp to null, which leaves a token with no recorded login time.
    RegistroFixtura::executa(db, QStringLiteral("update kaldo_mat.integracao_recurso set ponteiro_integracao = ?"
                                                " where id_integracao_recurso = ?"),
                             {carimbo.isEmpty() ? QVariant() : QVariant(carimbo), recursoLogin});
}

} // namespace MonitoramentoFixtura
