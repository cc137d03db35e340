/*
 * Builds the checkout's rows step by step and reads back what an operation left. registraApi and
 * pedido lay the base; comLink, valores and tokenValido then move it to a later state, and
 * historico, estadoPedido and chamadas return plain values to compare. Order matters: comLink and
 * tokenValido are updates, which change nothing if the order or the API row is not there yet.
 */
#pragma once
// The card checkout's test world: API 7 at a FakeCheckout with its nine
// resources, charge species 70 set up for the checkout, and order 5001
// (number 123) with two items: 2.5 kg of "Picanha maturada especial" at
// 59.90 (shipped, 2.515 kg weighed) and 3 units of "Carvão" at 12.345
// (0.5 kg net each). The order has no link yet.
#include "RegistroFixtura.h"
#include "support/FakeCheckout.h"

namespace CheckoutFixtura {

// The SQL below spells out 7 and 5001 itself, so changing these constants alone would not move the
// rows.
inline constexpr int kApi = RegistroFixtura::kApiCheckout;
inline constexpr int kPedido = 5001;
inline const QString kIdPedido = QStringLiteral("5001");

inline void registraApi(DbFixture &db, const QUrl &url, const QStringList &semRecursos = {})
{
    // An empty URL is stored as null, which gives a test an API with no address. Resources named
    // in semRecursos are left out.
    RegistroFixtura::executa(db,
                             QStringLiteral("insert into kaldo_mat.integracao_api (id_integracao_api, nome, url, usuario,"
                                            " senha) values (7, 'Checkout Cielo', ?, 'loja', 'segredo-checkout')"),
                             {url.isEmpty() ? QVariant() : QVariant(url.toString())});
    int id = 70;
    for (const auto &[nome, caminho] : FakeCheckout::Recursos()) {
        // Counted before the skip, so a resource keeps its id whichever others are left out: the
        // first is 71 and the second 72, even when the first is missing.
        ++id;
        if (semRecursos.contains(nome))
            continue;
        RegistroFixtura::executa(db,
                                 QStringLiteral("insert into kaldo_mat.integracao_recurso (id_integracao_api, nome_recurso,"
                                                " id_integracao_recurso, stored_procedure) values (7, ?, ?, ?)"),
                                 {nome, id, caminho});
    }
}

inline void pedido(DbFixture &db)
{
    // The items tell the ways of reckoning apart: the first is worth 2.5 x 59.90 = 149.75 as
    // ordered but 2.515 x 59.90 = 150.6485 as weighed, and the second 3 x 12.345 = 37.035, which
    // does not end on a whole cent. Order 5002 is the contrast: charge species 71, which has no
    // API, no delivery date and no items.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api,"
        " id_integracao_api, prec_acresc_pre_autorizado) values (70, 'Cartão Checkout', 'CT', 1, 7, 10),"
        " (71, 'Boleto', 'CA', 0, null, null);"
        "insert into kaldo_ven.produto (sequencial_produto, codigo_produto, descricao, peso_liquido,"
        " codigo_unidade_peso, codigo_unidade_medida) values"
        " (801, 801, 'Picanha maturada especial', 1, 'KG', 'KG'), (802, 802, 'Carvão', 0.5, null, 'UN');"
        "insert into kaldo_ven.condicao_pagamento (codigo_condicao_pagamento, descricao, tipo_pagamento) values"
        " (3, '30/60/90', 'N');"
        "insert into kaldo_ven.parcela_condicao (codigo_condicao_pagamento, numero_parcela, dias) values"
        " (3, 1, 30), (3, 2, 60), (3, 3, 90);"
        "insert into kaldo_fin.especie_titulo (id_especie_titulo, codigo_especie, descricao) values (1, 'TIT', 'Título');"
        "insert into kaldo_ven.pedido (sequencial_pedido, numero_pedido, situacao, data_emissao, data_entrega,"
        " id_especie_cobranca, codigo_condicao_pagamento) values"
        " (5001, 123, 'D', timestamp '2030-01-10 09:00:00', timestamp '2030-01-20 00:00:00', 70, 3),"
        " (5002, 124, 'D', timestamp '2030-01-10 09:00:00', null, 71, 3);"
        "insert into kaldo_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,"
        " tipo_unidade, quantidade, quantidade_peso, valor_unitario) values"
        " (50011, 5001, 801, 1, 'K', 2.5, 2.515, 59.90),"
        " (50012, 5001, 802, 0, 'U', 3, null, 12.345);"));
}

// A link already issued, with the service's order number.
inline void comLink(DbFixture &db, const QString &cartaoSituacao = QStringLiteral("P"))
{
    // Only order 5001 changes: it goes from 'D' to 'E' along with the link's fields, and the
    // card's state is the caller's choice.
    RegistroFixtura::executa(db,
                             QStringLiteral("update kaldo_ven.pedido set id_link = 'lnk-77', url_link = 'https://pag.example/lnk-77',"
                                            " order_number_link = 'ord-77', situacao = 'E', cartao_situacao = ?"
                                            " where sequencial_pedido = 5001"),
                             {cartaoSituacao});
}

// The last history row's amount sent (cents as text, e.g. "150.00") and,
// when given, the receivable titles' total.
inline void valores(DbFixture &db, const QString &enviado, const QStringList &titulos = {})
{
    // The id comes from the sequence, so each call adds a later row than those before it. The
    // amount travels as text and is cast in the database, which keeps it clear of floating point.
    // The authorization runs for ten more days.
    RegistroFixtura::executa(db,
                             QStringLiteral("insert into kaldo_ven.historico_transacao_cartao (id_historico_transacao_cartao,"
                                            " sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao, valor,"
                                            " status) values (nextval('kaldo_ven.sq_historico_transacao_cartao'), 5001, 'A',"
                                            " kaldo.sysdate(), kaldo.sysdate(), kaldo.sysdate() + interval '10 days',"
                                            " cast(? as numeric), 1)"),
                             {enviado});
    // Titles are numbered from 901: "100.00" and "50.00" become 901 and 902, both tied to order
    // 5001. The count restarts with each call, so a second call with titles would reuse the same
    // numbers.
    int id = 900;
    for (const QString &valor : titulos) {
        ++id;
        RegistroFixtura::executa(db, QStringLiteral("insert into kaldo_fin.titulo_receber (sequencial_titulo_receber, valor)"
                                                    " values (?, cast(? as numeric))"),
                                 {id, valor});
        RegistroFixtura::executa(db, QStringLiteral("insert into kaldo_fin.relacionamento_titulo_receber"
                                                    " (sequencial_titulo_receber, sequencial_pedido) values (?, 5001)"),
                                 {id});
    }
}

// A token still valid for an hour, so an operation sends its business
// request only.
inline void tokenValido(DbFixture &db, FakeCheckout &fake)
{
    // The same token has to be known on both sides: the fake must accept it and the API's row must
    // carry it. Its expiry is reckoned by the database's clock.
    fake.aceitaToken(QStringLiteral("tok-fixo"));
    db.exec(QStringLiteral("update kaldo_mat.integracao_api set token = 'tok-fixo',"
                           " validade_token = localtimestamp(0) + interval '1 hour' where id_integracao_api = 7"));
}

// One history row in a form that is easy to compare, with null texts folded into empty ones.
struct Historico
{
    QString operacao;
    QString valor;   // "120.00"; empty when null
    int status = 0;
    QString vigencia;  // "yyyy-mm-dd hh24:mi:ss"; empty when null
    QString link;
    QString bandeira;
    QString autorizacao;
};

inline QList<Historico> historico(DbFixture &db)
{
    QList<Historico> linhas;
    QSqlQuery q(db.host());
    // Sorted by id, so rows come in the order the sequence numbered them and the last one is the
    // newest. Amounts and dates are turned into text by the database, so a test compares exact
    // strings.
    q.exec(QStringLiteral("select operacao, coalesce(valor::text, ''), status,"
                          " coalesce(to_char(vigencia_autorizacao, 'YYYY-MM-DD HH24:MI:SS'), ''),"
                          " coalesce(link_preautorizacao, ''), coalesce(bandeira, ''), coalesce(codigo_autorizacao, '')"
                          " from kaldo_ven.historico_transacao_cartao where sequencial_pedido = 5001"
                          " order by id_historico_transacao_cartao"));
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return linhas;
}

inline QStringList estadoPedido(DbFixture &db)
{
    QSqlQuery q(db.host());
    // The order's state, the card's state, the link's id, its address and its order number, in
    // that order. Straight after pedido this gives "D" and four empty strings.
    q.exec(QStringLiteral("select coalesce(situacao, ''), coalesce(cartao_situacao, ''), coalesce(id_link, ''),"
                          " coalesce(url_link, ''), coalesce(order_number_link, '')"
                          " from kaldo_ven.pedido where sequencial_pedido = 5001"));
    // The query must be moved onto its single row before any value can be read.
    q.next();
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toString()};
}

inline int chamadas(DbFixture &db, const QString &rotina)
{
    // The name is put straight into the SQL text, so it must be a plain routine name without
    // quotes. A routine with no recorded call gives 0.
    return db.scalar(QStringLiteral("select count(*) from kaldo_ven_pkg_pedido.chamada where rotina = '%1'").arg(rotina))
        .toInt();
}

} // namespace CheckoutFixtura
