/*
 * Fills an already prepared test database with fiscal documents, load lists and trips that point
 * at one another by fixed ids. The rows lean on the registers of MdfeDetalheCadastros: cities 1
 * and 2, carrier 10, vehicles 502 to 505 and drivers 11, 12 and 14. The access keys are computed
 * from small numbers, so a test can rebuild the key of a document from its id instead of reading
 * it back.
 */
#pragma once
// Documents for the carried-document tests, on top of MdfeDetalheCadastros:
// CT-e in and out of status 'A' with cargo lines and a listed NF-e key,
// outgoing and incoming NF-e (one cancelled), load lists with and without
// driver, vehicle and notes, trips with and without drivers and CT-e.
#include "MdfeDetalheCadastros.h"

namespace DocumentosCadastros {

// A 44-character access key numbered n.
inline QString chave(int n)
{
    // Two fixed digits plus the number padded to 42 make 44: chave(103) is 35, then 39 zeros, then
    // 103. No check digit is worked out.
    return QStringLiteral("35") + QString::number(n).rightJustified(42, QLatin1Char('0'));
}

// Does not run the base registers itself, so MdfeDetalheCadastros::banco or its criar has to come
// first.
inline void criar(DbFixture &db)
{
    // Cities 3 and 7 share the code 3550308, so a lookup by that code meets two rows. CT-e 2 is
    // the one outside 'A', CT-e 4 has a null cargo value, and CT-e 1 has one cargo line in each of
    // three units. CT-e 3 lists chave(103), the key given to NF-e 103 in the next batch.
    db.exec(QStringLiteral(
        "insert into kaldo_fin.cidade (id_cidade, descricao, codigo_municipio_ibge, uf) values"
        " (3, 'São Paulo', 3550308, 'SP'), (7, 'São Paulo (Distrito)', 3550308, 'SP');"
        "insert into kaldo_fis.cte (id_cte, serie, numero_documento, situacao, chave_acesso, data_emissao,"
        " tomador_razao_social, emitente_razao_social, id_cidade_fim_prestacao, valor_prestacao_servico_total,"
        " valor_total_carga) values"
        " (1, '1', 11, 'A', '%1', timestamp '2026-11-01 08:00:00', 'Tomador Um', 'Kaldo', 3, 1500.50, 9000),"
        " (2, '1', 12, 'D', '%2', timestamp '2026-11-02 08:00:00', 'Tomador Dois', 'Kaldo', 3, 800, 100),"
        " (3, '1', 13, 'A', '%3', timestamp '2026-11-03 08:00:00', 'Tomador Três', 'Kaldo', 1, 700, 200),"
        " (4, '1', 14, 'A', '%4', timestamp '2026-11-04 08:00:00', 'Tomador Quatro', 'Kaldo', 1, 600, null),"
        " (5, '1', 15, 'A', '%5', timestamp '2026-11-04 09:00:00', 'Tomador Cinco', 'Kaldo', 2, 500, 300);"
        "insert into kaldo_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade) values"
        " (1, 1, '01', 100), (2, 1, '02', 2), (3, 1, '03', 7);"
        "insert into kaldo_fis.cte_documento (id_cte_documento, id_cte, nfe_chave_acesso) values (1, 3, '%6');")
                 .arg(chave(1), chave(2), chave(3), chave(4), chave(5), chave(103)));
    // List 900 carries notes 101, 103 and the cancelled 104; 901 has just note 102, of type 0 and
    // status 'D'; 902 is empty. Trip 800 has CT-e 1 and 4 and drivers 12, 11 and 14, stored so
    // that id order differs from code order; driver 14 has a dismissal date. Trip 801 has CT-e 5
    // but no driver, and 802 has neither.
    db.exec(QStringLiteral(
        "insert into kaldo_nfe.nota_fiscal (id_nota_fiscal, serie, numero_documento, situacao, chave_acesso,"
        " data_emissao, tipo_documento, nome_dest, codigo_municipio_dest, municipio_dest, valor_total, peso_bruto,"
        " sequencial_nota) values"
        " (101, '2', 1001, 'A', '%1', timestamp '2026-11-01 09:00:00', 1, 'Cliente Um', 3550308, 'São Paulo',"
        "  1000, 50, 1),"
        " (102, '2', 1002, 'D', '%2', timestamp '2026-11-01 09:00:00', 0, 'Fornecedor', 4106902, 'Curitiba',"
        "  400, 20, 2),"
        " (103, '2', 1003, 'A', '%3', timestamp '2026-11-01 09:00:00', 1, 'Cliente Três', 3550308, 'São Paulo',"
        "  300, 30, 3),"
        " (104, '2', 1004, 'C', '%4', timestamp '2026-11-01 09:00:00', 1, 'Cliente Quatro', 3550308, 'São Paulo',"
        "  200, 10, 4);"
        "insert into kaldo_ven.romaneio (sequencial_romaneio, data, placa_veiculo, codigo_veiculo, codigo_motorista,"
        " numero_lacre) values (900, timestamp '2026-11-05 07:00:00', 'SCA1A11', 504, 11, 'L900'),"
        " (901, timestamp '2026-11-06 07:00:00', null, null, null, null),"
        " (902, timestamp '2026-11-07 07:00:00', null, null, null, null);"
        "insert into kaldo_mat.nota_saida (id_nota_fiscal, sequencial_romaneio, sequencial_pedido) values"
        " (101, 900, 7001), (104, 900, 7004), (103, 900, 7003), (102, 901, 7002);"
        "insert into kaldo_fis.cte_viagem (id_cte_viagem, id_emitente, data_emissao, codigo_veiculo,"
        " codigo_veiculo2, codigo_veiculo3, codigo_veiculo4) values"
        " (800, 10, timestamp '2026-11-05 06:00:00', 504, 502, 503, null),"
        " (801, 10, timestamp '2026-11-06 06:00:00', 505, null, null, null),"
        " (802, 10, timestamp '2026-11-07 06:00:00', 504, null, null, null);"
        "insert into kaldo_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_cte) values"
        " (8001, 800, 1), (8002, 800, 4), (8101, 801, 5);"
        "insert into kaldo_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, codigo_motorista)"
        " values (81, 800, 12), (82, 800, 11), (83, 800, 14);")
                 .arg(chave(101), chave(102), chave(103), chave(104)));
}

} // namespace DocumentosCadastros
