/*
 * Supplies the SQL texts for bank slips in the first half and for card and Supplier Pay payments
 * in the second; the functions only return strings, so opening the query and filling its
 * parameters is the caller's part. Several queries take their list of ids from rows of
 * kaldo.clausula_in under a fixed chave instead of a parameter, so those rows must be visible to
 * the connection before the query runs, and an empty list gives an empty result. Two pairs of
 * queries read the same chave (7 for slips, 1 for payments) and so work from whatever list was
 * stored there last.
 */
#include "edoc/core/BoletosEdoc.h"

namespace BoletosEdocSql {

// Gives the exit notes of the fiscal documents listed under chave 7, highest sequencial_nota_saida
// first. The joins to romaneio, pedido and especie_cobranca are left joins, so a note without a
// load or an order still gets its row, with nulls in those columns.
QString DocumentosFinanceiros()
{
    // vavurezu counts the orders of the note's romaneio whose customer is the representative's own
    // customer record and whose commission type has composicao 'R'; without a romaneio the
    // comparison never matches and the count is 0. For duplicata the order's charge type wins
    // whenever the order has one, and the note's is read only when it has none: an order of tipo
    // 'CO' on a note of tipo 'CA' gives 'N'. A null tipo also gives 'N', because the test falls to
    // the else.
    return QStringLiteral(
        "select /*PRG# 9070*/ ns.codigo_empresa, ns.distribuir, r.sequencial_romaneio,\n"
        "       (select count(*)\n"
        "          from kaldo_ven.pedido pr\n"
        "          join kaldo_fin.representante rp on rp.codigo_representante = pr.codigo_representante\n"
        "          join kaldo_ven.tipo_comissao tc on tc.id_tipo_comissao = rp.id_tipo_comissao\n"
        "         where pr.sequencial_romaneio = r.sequencial_romaneio\n"
        "           and rp.codigo_cliente = pr.codigo_cliente\n"
        "           and tc.composicao = 'R') as vavurezu,\n"
        "       case when (case when p.id_especie_cobranca is not null then ep.tipo else en.tipo end) = 'CA'\n"
        "            then 'S' else 'N' end as duplicata,\n"
        "       ns.sequencial_nota_saida\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  left join kaldo_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio\n"
        "  left join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "  left join kaldo_fin.especie_cobranca ep on ep.id_especie_cobranca = p.id_especie_cobranca\n"
        "  left join kaldo_fin.especie_cobranca en on en.id_especie_cobranca = ns.id_especie_cobranca\n"
        " where ns.id_nota_fiscal in (select c.numero from kaldo.clausula_in c where c.chave = 7)\n"
        " order by ns.sequencial_nota_saida desc");
}

// Reduces the titles of the documents under chave 7 to the distinct combinations of charge type,
// account and Supplier authorisation code. Ten titles that agree in the three values give one row,
// and two accounts under the same charge type give two.
QString HomologacaoBoletos()
{
    // The account is the corresponding one if the title has it, then the title's own, then the
    // default of its bank: with null, 15 and 8 the row carries 15. The distinct runs inside the
    // subquery so that it compares the resolved account, and conta_corrente is joined afterwards
    // just to format it. When no account is found the left join keeps the row with a null conta,
    // and a null number or digit also makes conta null, since || yields null if either side is
    // null.
    return QStringLiteral(
        "select /*PRG# 9070*/ g.id_especie_cobranca, g.sequencial_conta_corrente, g.supplier_codigo_autorizacao,\n"
        "       cc.numero_conta || '-' || cc.digito as conta\n"
        "  from (select distinct t.id_especie_cobranca,\n"
        "               coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente, b.sequencial_conta_corrente)\n"
        "                 as sequencial_conta_corrente,\n"
        "               t.supplier_codigo_autorizacao\n"
        "          from kaldo_fin.titulo_receber t\n"
        "          join kaldo_fin.relacionamento_titulo_receber rt on rt.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
        "          join kaldo_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida\n"
        "          left join kaldo_fin.banco b on b.codigo_banco = t.codigo_banco\n"
        "         where ns.id_nota_fiscal in (select c.numero from kaldo.clausula_in c where c.chave = 7)) g\n"
        "  left join kaldo_fin.conta_corrente cc on cc.sequencial_conta_corrente = g.sequencial_conta_corrente\n"
        " order by g.sequencial_conta_corrente, g.id_especie_cobranca, g.supplier_codigo_autorizacao");
}

// Looks up tipo_remessa of a single account. An unknown or null account gives no row at all, which
// differs from a row whose tipo_remessa is null, so the caller has to test for the end of the data
// before reading the field.
QString TipoRemessaConta()
{
    return QStringLiteral(
        "select /*PRG# 9070*/ cc.tipo_remessa from kaldo_fin.conta_corrente cc\n"
        " where cc.sequencial_conta_corrente = :sequencial_conta_corrente");
}

// Gathers the slip data of open titles (no DATA_BAIXA, charge type 'CO'). OPCAO_VALOR picks the
// amount: 0 the face value, 1 the open value, anything else the value updated to DATA_BASE. Only 2
// also replaces DATA_VENCIMENTO with DATA_BASE, while DATA_VENCIMENTO_HSBC keeps the title's date.
// For option 1 the reference date is today when CODIGO_INDICE is 1 or null, otherwise DATA_BASE.
// As returned, a title must be listed under chave 10 and linked to a note listed under chave 9.
// DISTINCT folds only fully equal rows, so a title linked to two listed notes comes out twice.
QString ParametrosPlugBoleto()
{
    // The outer select exists to compute on finished columns: VALOR 250.00 with DESCONTO 3 gives
    // 7.50, and a due date of 2 March 2024 gives VENCIMENTO_JULIANO 0624, day 062 plus the last
    // digit of the year. CC is the title's account or else the bank's default, CC_PROPRIA only the
    // former, CC_DEFAULT only the latter, and CC_COR the corresponding account. Each CRITERIO pair
    // encloses a whole AND condition, and WHERE 1 = 1 keeps the subquery valid without it;
    // CRITERIO-01 occurs twice, so change both together. The quotes around SacadoEnderecoPais
    // preserve its mixed case, which PostgreSQL would otherwise fold.
    return QStringLiteral(
        "SELECT /*PRG# 9070*/ DISTINCT T.*,\n"
        "       ROUND(T.VALOR * COALESCE(T.DESCONTO, 0) / 100, 2) AS VALOR_DESCONTO,\n"
        "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || RIGHT(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 1) AS VENCIMENTO_JULIANO,\n"
        "       KALDO_FIN_PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO,\n"
        "         COALESCE(T.CODIGO_CEDENTE, '') || COALESCE(T.DIGITO_CEDENTE, '')) AS CODIGO_CEDENTE_FORMATADO\n"
        "FROM (\n"
        "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, TR.DESCONTO, TR.DATA_DESCONTO,\n"
        "       TR.MORA_DIARIA, TR.EMPRESA_LOCAL, TR.SEQ_CONTA_CORRESPONDENTE, TR.BANCO_CORRESPONDENTE,\n"
        "       TR.ID_INTEGRACAO_PLUGBOLETO,\n"
        "       CASE BANCO.NUMERO_DOCUMENTO_BOLETO\n"
        "            WHEN 'P' THEN COALESCE(NULLIF(CAST(NOTA.NUMERO_PEDIDO AS TEXT), ''), TR.NUMERO_TITULO)\n"
        "            WHEN 'N' THEN COALESCE(NULLIF(CAST(NOTA.NOTA_SAIDA AS TEXT), ''), TR.NUMERO_TITULO)\n"
        "            ELSE TR.NUMERO_TITULO END AS NUMERO_TITULO,\n"
        "       CASE BANCO.NUMERO_DOCUMENTO_BOLETO\n"
        "            WHEN 'P' THEN COALESCE((SELECT NULLIF(CAST(P1.NUMERO_PEDIDO AS TEXT), '')\n"
        "                                      FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R1\n"
        "                                      JOIN KALDO_VEN.PEDIDO P1 ON P1.SEQUENCIAL_PEDIDO = R1.SEQUENCIAL_PEDIDO\n"
        "                                     WHERE R1.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "                                     ORDER BY P1.SEQUENCIAL_PEDIDO LIMIT 1), TR.NUMERO_TITULO)\n"
        "            WHEN 'N' THEN COALESCE((SELECT NULLIF(CAST(N1.NOTA_SAIDA AS TEXT), '')\n"
        "                                      FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R1\n"
        "                                      JOIN KALDO_MAT.NOTA_SAIDA N1 ON N1.SEQUENCIAL_NOTA_SAIDA = R1.SEQUENCIAL_NOTA_SAIDA\n"
        "                                     WHERE R1.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "                                     ORDER BY N1.SEQUENCIAL_NOTA_SAIDA LIMIT 1), TR.NUMERO_TITULO)\n"
        "            ELSE TR.NUMERO_TITULO END AS NUMERO_DOCUMENTO,\n"
        "       CASE WHEN CAST(:OPCAO_VALOR AS INTEGER) = 2 THEN CAST(:DATA_BASE AS DATE)\n"
        "            WHEN ESPECIE.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL\n"
        "            ELSE TR.DATA_VENCIMENTO END AS DATA_VENCIMENTO,\n"
        "       TO_CHAR(CASE WHEN ESPECIE.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL\n"
        "                    ELSE TR.DATA_VENCIMENTO END, 'DDMMYY') AS DATA_VENCIMENTO_HSBC,\n"
        "       COALESCE(CASE CAST(:OPCAO_VALOR AS INTEGER)\n"
        "                WHEN 0 THEN TR.VALOR\n"
        "                WHEN 1 THEN KALDO_FIN_PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,\n"
        "                              CASE WHEN COALESCE(TR.CODIGO_INDICE, 1) = 1 THEN CAST(CURRENT_DATE AS TIMESTAMP)\n"
        "                                   ELSE CAST(:DATA_BASE AS TIMESTAMP) END)\n"
        "                ELSE KALDO_FIN_PKG_TITULO_RECEBER.VALOR_ATUALIZADO(TR.SEQUENCIAL_TITULO_RECEBER,\n"
        "                              CAST(:DATA_BASE AS TIMESTAMP)) END, 0) AS VALOR,\n"
        "       ROUND(TR.VALOR * COALESCE(TR.MULTA, 0) / 100, 2) AS VALOR_MULTA,\n"
        "       CASE WHEN TR.CODIGO_BANCO = 756 THEN '001'\n"
        "            ELSE KALDO_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) END AS PARCELA,\n"
        "       COALESCE((SELECT SUM(CASE WHEN IC.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END\n"
        "                            * CAST(COALESCE(NULLIF(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.'), ''), '0')\n"
        "                                   AS NUMERIC))\n"
        "          FROM KALDO_FIN.INSTRUCAO_TITULO IT\n"
        "          JOIN KALDO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
        "         WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "           AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'\n"
        "           AND NOT EXISTS (SELECT 1 FROM KALDO_FIN.INSTRUCAO_BANCO IB\n"
        "                            WHERE IB.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
        "                              AND IB.CODIGO_BANCO = TR.CODIGO_BANCO AND IB.NAO_ENVIAR = 1)), 0)\n"
        "         AS DESCONTO_ABATIMENTO,\n"
        "       CLIENTE.RAZAO_SOCIAL, CLIENTE.RAZAO_SOCIAL AS NOME_CLIENTE, CLIENTE.TIPO_PESSOA AS TIPO_INSCRICAO,\n"
        "       TR.CODIGO_CLIENTE, INSTRUCAO_CLIENTE.COMPLEMENTO,\n"
        "       REPLACE(REPLACE(REPLACE(CLIENTE.CGC, '.', ''), '/', ''), '-', '') AS CNPJ_CLIENTE,\n"
        "       CASE WHEN TRIM(COALESCE(CLIENTE.ENDERECO_COBRANCA, '') || COALESCE(CLIENTE.NUMERO_COBRANCA, '')) <> ''\n"
        "            THEN CLIENTE.ENDERECO_COBRANCA || ' ' || CLIENTE.NUMERO_COBRANCA\n"
        "            ELSE CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO END AS ENDERECO,\n"
        "       CASE WHEN TRIM(COALESCE(CLIENTE.ENDERECO_COBRANCA, '') || COALESCE(CLIENTE.NUMERO_COBRANCA, '')) <> ''\n"
        "            THEN CLIENTE.BAIRRO_COBRANCA ELSE CLIENTE.BAIRRO END AS BAIRRO,\n"
        "       KALDO.SO_NUMERO(CASE WHEN TRIM(COALESCE(CLIENTE.ENDERECO_COBRANCA, '')\n"
        "                                      || COALESCE(CLIENTE.NUMERO_COBRANCA, '')) <> ''\n"
        "                            THEN CLIENTE.CEP_COBRANCA ELSE CLIENTE.CEP END) AS CEP,\n"
        "       CID_ENDERECO.UF, CID_ENDERECO.DESCRICAO AS CIDADE,\n"
        "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO || ' - ' || CLIENTE.BAIRRO AS ENDERECO_BAIRRO_CLIENTE,\n"
        "       'CEP: ' || CLIENTE.CEP_COBRANCA || ' - ' || CID_COBRANCA.DESCRICAO AS CEP_CIDADE_CLIENTE,\n"
        "       NOTA.CODIGO_REPRESENTANTE,\n"
        "       TR.CODIGO_CLIENTE || '/' || COALESCE(CAST(NOTA.CODIGO_REPRESENTANTE AS TEXT), '')\n"
        "         AS CODIGO_CLIENTE_REPRESENTANTE,\n"
        "       CAST('Brasil' AS TEXT) AS \"SacadoEnderecoPais\",\n"
        "       TR.CODIGO_EMPRESA, EMPRESA.CGC AS CNPJ, EMPRESA.RAZAO_SOCIAL AS NOME_EMPRESA, EMPRESA.EMAIL_FINANCEIRO,\n"
        "       CASE WHEN COALESCE(EMP_CONTA.CEP, '') <> ''\n"
        "            THEN EMP_CONTA.CEP || ' ' || EMP_CONTA.CIDADE || ' ' || EMP_CONTA.UF\n"
        "            ELSE EMPRESA.CEP || ' ' || EMPRESA.CIDADE || ' ' || EMPRESA.UF END AS COMPLEMENTO_CEDENTE,\n"
        "       CC.NOME AS NOME_CEDENTE, CC.IMPRIME_ENDERECO_CEDENTE, CC.USO_BANCO_COBRANCA,\n"
        "       CC.IMPRIME_DIGITO_VERIFICADOR, CC.NOSSO_NUMERO_REGRA_PADRAO, CC.ACEITE_COBRANCA, CC.CODIGO_EMPRESA_BANCO,\n"
        "       CC.IDENTIFICACAO_EMPRESA_COBRANCA, CC.UTILIZA_COBREBEMX, CC.LINHA_DIGITAVEL_RECIB_PAGADOR,\n"
        "       CC.NUMERO_CONTA AS CONTA_CORRENTE_DEFAULT, CC.DIGITO AS DIGITO_CONTA_CORRENTE_DEFAULT,\n"
        "       CC.ID_TIPO_CONTA AS TIPO_CONTA, CC.SEQUENCIAL_CONTA_CORRENTE AS SEQ_CONTA_CORRENTE_DEFAULT,\n"
        "       CASE WHEN CC.IMPRIME_ENDERECO_CEDENTE = 1\n"
        "            THEN CC.ENDERECO || ',' || CC.NUMERO || ' - ' || CC.BAIRRO || ' - ' || CC.CIDADE || ' - ' || CC.UF\n"
        "                 || ' - CEP: ' || CC.CEP\n"
        "            WHEN COALESCE(EMP_CONTA.ENDERECO, '') <> ''\n"
        "            THEN EMP_CONTA.ENDERECO || ', ' || EMP_CONTA.NUMERO || ' ' || EMP_CONTA.BAIRRO\n"
        "            ELSE EMPRESA.ENDERECO || ', ' || EMPRESA.NUMERO || ' ' || EMPRESA.BAIRRO END AS ENDERECO_CEDENTE,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CC_COR.IMPRIME_SACADOR_AVALISTA\n"
        "            ELSE CC.IMPRIME_SACADOR_AVALISTA END AS IMPRIME_SACADOR_AVALISTA,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CC_COR.SACADOR_AVALISTA\n"
        "            ELSE CC.SACADOR_AVALISTA END AS SACADOR_AVALISTA,\n"
        "       COALESCE(NULLIF(CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CC_COR.BOLETO_RESPONSABILIDADE\n"
        "                            ELSE CC.BOLETO_RESPONSABILIDADE END, ''), 'B') AS BOLETO_RESPONSABILIDADE,\n"
        "       CASE WHEN BANCO.TIPO_NUMERACAO_BOLETO = 'B' THEN BANCO.CODIGO_EMPRESA_BANCO\n"
        "            ELSE CC.CODIGO_CEDENTE END AS CODIGO_CEDENTE,\n"
        "       CASE WHEN BANCO.TIPO_NUMERACAO_BOLETO = 'B' THEN BANCO.DIGITO_EMPRESA_BANCO\n"
        "            ELSE CC.DIGITO_CEDENTE END AS DIGITO_CEDENTE,\n"
        "       COALESCE(NULLIF(CC.CIP, ''), '000') AS CIP,\n"
        "       CC_PROPRIA.CODIGO_CONVENIO_PAGAMENTO,\n"
        "       COALESCE(CC_DEFAULT.TIPO_IMPRESSAO_PLUGBOLETO, 0) AS TIPO_IMPRESSAO_PLUGBOLETO,\n"
        "       TR.CODIGO_BANCO,\n"
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BANCO_COR.LOCAL_PAGAMENTO\n"
        "            ELSE BANCO.LOCAL_PAGAMENTO END AS LOCAL_PAGAMENTO,\n"
        "       ESPECIE.CODIGO_CARTEIRA AS CARTEIRA, ESPECIE.VALOR_MINIMO_BOLETO, ESPECIE.TAXA_ADICIONAL, ESPECIE.MULTA,\n"
        "       ESPECIE.ID_ESPECIE_COBRANCA,\n"
        "       COALESCE(ESPECIE.NAO_EMITE_BOLETO_FATURAMENTO, 0) AS NAO_EMITE_BOLETO_FATURAMENTO,\n"
        "       COALESCE(ESPECIE.TIPO_IDENTIFICADOR_BOLETO, 4) AS TIPO_IDENTIFICADOR_BOLETO,\n"
        "       COALESCE(ESPECIE.COBRANCA_REGISTRADA, 1) AS COBRANCA_REGISTRADA,\n"
        "       CASE WHEN CLIENTE.UTILIZA_MORA_DIARIA = 1 THEN CLIENTE.PERCENTUAL_MORA_DIARIA\n"
        "            ELSE ESPECIE.PERCENTUAL_MORA_DIARIA END / 100 AS MORA,\n"
        "       CARTEIRA.CARTEIRA_IMPRESSAO, CARTEIRA.ESPECIE_BOLETO, CARTEIRA.DIAS_PROTESTO,\n"
        "       COALESCE(CARTEIRA.TIPO_COBRANCA_CARTEIRA, 0) AS TIPO_COBRANCA_CARTEIRA,\n"
        "       CAST(' ' AS TEXT) AS INSTRUCAO, CAST(' ' AS TEXT) AS OBSERVACAO_ESPECIE,\n"
        "       NOTA.NOTA_SAIDA, NOTA.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM KALDO_FIN.TITULO_RECEBER TR\n"
        "  JOIN KALDO_FIN.ESPECIE_COBRANCA ESPECIE ON ESPECIE.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN KALDO_FIN.CARTEIRA CARTEIRA ON CARTEIRA.CODIGO_CARTEIRA = ESPECIE.CODIGO_CARTEIRA\n"
        "  LEFT JOIN KALDO_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC_PROPRIA ON CC_PROPRIA.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC_DEFAULT ON CC_DEFAULT.SEQUENCIAL_CONTA_CORRENTE = BANCO.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = COALESCE(TR.SEQUENCIAL_CONTA_CORRENTE, BANCO.SEQUENCIAL_CONTA_CORRENTE)\n"
        "  LEFT JOIN KALDO_FIN.CONTA_CORRENTE CC_COR ON CC_COR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN KALDO_FIN.BANCO BANCO_COR ON BANCO_COR.CODIGO_BANCO = CC_COR.CODIGO_BANCO\n"
        "  LEFT JOIN KALDO_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  LEFT JOIN KALDO_FIS.EMPRESA EMP_CONTA ON EMP_CONTA.CODIGO_EMPRESA = CC_PROPRIA.CODIGO_EMPRESA\n"
        "  LEFT JOIN KALDO_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KALDO_FIN.INSTRUCAO_CLIENTE INSTRUCAO_CLIENTE ON INSTRUCAO_CLIENTE.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN KALDO_FIN.CEP CEP_ENDERECO\n"
        "    ON CEP_ENDERECO.CEP = CASE WHEN COALESCE(CLIENTE.ENDERECO_COBRANCA, '') <> '' THEN CLIENTE.CEP_COBRANCA\n"
        "                               ELSE CLIENTE.CEP END\n"
        "  LEFT JOIN KALDO_FIN.CIDADE CID_ENDERECO ON CID_ENDERECO.ID_CIDADE = CEP_ENDERECO.CODIGO_CIDADE\n"
        "  LEFT JOIN KALDO_FIN.CEP CEP_COBRANCA ON CEP_COBRANCA.CEP = CLIENTE.CEP_COBRANCA\n"
        "  LEFT JOIN KALDO_FIN.CIDADE CID_COBRANCA ON CID_COBRANCA.ID_CIDADE = CEP_COBRANCA.CODIGO_CIDADE\n"
        "  LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,\n"
        "                    PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_REPRESENTANTE\n"
        "               FROM KALDO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "               LEFT JOIN KALDO_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "               LEFT JOIN KALDO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "              WHERE 1 = 1\n"
        "                /*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KALDO.CLAUSULA_IN\n"
        "                                                                   WHERE CHAVE = 9) /*CRITERIO-01(F)*/\n"
        "            ) NOTA ON NOTA.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE TR.DATA_BAIXA IS NULL\n"
        "   AND ESPECIE.TIPO = 'CO'\n"
        "   /*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KALDO.CLAUSULA_IN\n"
        "                                                          WHERE CHAVE = 10) /*CRITERIO-00(F)*/\n"
        "   /*CRITERIO-01(I)*/ AND NOTA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KALDO.CLAUSULA_IN\n"
        "                                                        WHERE CHAVE = 9) /*CRITERIO-01(F)*/\n"
        ") T");
}

// Finds the notes of the loads listed under chave 13, including those of loads that name a listed
// one as their master. With 50 in the list, and load 61 having 50 as sequencial_romaneio_mestre,
// the notes of both 50 and 61 are returned.
QString NotasPlugBoleto()
{
    // Only one level of master is followed: a load whose master is 61 is not reached through 50.
    // The same list is tested twice, so both conditions have to keep the same chave.
    return QStringLiteral(
        "select /*PRG# 9070*/ ns.id_nota_fiscal, ns.sequencial_nota_saida\n"
        "  from kaldo_mat.nota_saida ns\n"
        "  left join kaldo_ven.romaneio r on r.sequencial_romaneio = ns.sequencial_romaneio\n"
        " where ns.sequencial_romaneio in (select c.numero from kaldo.clausula_in c where c.chave = 13)\n"
        "    or r.sequencial_romaneio_mestre in (select c.numero from kaldo.clausula_in c where c.chave = 13)\n"
        " order by ns.sequencial_nota_saida");
}

// Goes from one fiscal document to the receivable titles linked to its exit notes. The result
// holds sequencial_titulo_receber values, the same kind of key that ParametrosPlugBoleto expects
// under chave 10 and SolicitaPlugBoleto under chave 12.
QString NotaSaidaPlugBoleto()
{
    // The distinct matters because the link table can name a title more than once, for instance
    // through two notes of the same document, and the caller should meet each title once. A
    // document without linked titles gives no rows.
    return QStringLiteral(
        "select /*PRG# 9070*/ distinct rt.sequencial_titulo_receber\n"
        "  from kaldo_fin.relacionamento_titulo_receber rt\n"
        "  join kaldo_mat.nota_saida ns on ns.sequencial_nota_saida = rt.sequencial_nota_saida\n"
        " where ns.id_nota_fiscal = :id_nota_fiscal\n"
        " order by rt.sequencial_titulo_receber");
}

// Chooses the remark printed on the slip: the account's text when its utiliza_observacao_boleto is
// 1, otherwise the bank's. The flag alone decides, so an account with the flag set and no text
// gives its empty remark and does not fall back to the bank.
QString ObsBancos()
{
    // The account test sits in the join condition on purpose: with a null or unknown account the
    // bank's row survives and its own remark is used, whereas in the where clause the same test
    // would remove the row. An unknown bank gives no row.
    return QStringLiteral(
        "select /*PRG# 9070*/ case when cc.utiliza_observacao_boleto = 1 then cc.observacao_boleto\n"
        "                          else b.observacao_boleto end as observacao_boleto\n"
        "  from kaldo_fin.banco b\n"
        "  left join kaldo_fin.conta_corrente cc on cc.sequencial_conta_corrente = :sequencial_conta_corrente\n"
        " where b.codigo_banco = :banco");
}

// Reads the amount and the stored integration id of the titles under chave 12. Here valor is the
// title's face value, not the one OPCAO_VALOR selects in ParametrosPlugBoleto.
QString SolicitaPlugBoleto()
{
    // An id in the list that matches no title is simply absent from the result, so rows should be
    // matched to the list by sequencial_titulo_receber and not by position.
    return QStringLiteral(
        "select /*PRG# 9070*/ t.sequencial_titulo_receber, t.valor, t.id_integracao_plugboleto\n"
        "  from kaldo_fin.titulo_receber t\n"
        " where t.sequencial_titulo_receber in (select c.numero from kaldo.clausula_in c where c.chave = 12)\n"
        " order by t.sequencial_titulo_receber");
}

// Calls a database function through a select, so it must be opened as a query to obtain the
// returned value, and each opening calls the function again.
QString GerarNossoNumero()
{
    // The cast gives the parameter a definite type, so PostgreSQL can resolve the function
    // whatever type the value is bound with.
    return QStringLiteral(
        "select kaldo_fin_pkg_titulo_receber.geranossonumero(cast(:p_sequencial_titulo_receber as numeric))");
}

} // namespace BoletosEdocSql

namespace PagamentosEdocSql {

// Picks the card sales among the documents under chave 1: situacao 'A', with an order whose charge
// type is 'CT' and has tipo_integracao_api 1. The joins are inner, so a document without an exit
// note, an order or a charge type drops out.
QString VendasCartao()
{
    // distinct merges several notes of the same order, but a document that covers two orders still
    // gives two rows, each carrying the full valor_total of the document; adding up the rows would
    // count that amount twice.
    return QStringLiteral(
        "select distinct nf.id_nota_fiscal, nf.especie || ' ' || nf.numero_documento as documento,\n"
        "       p.sequencial_pedido, e.tipo_integracao_api, nf.valor_total\n"
        "  from kaldo_nfe.nota_fiscal nf\n"
        "  join kaldo_mat.nota_saida ns on ns.id_nota_fiscal = nf.id_nota_fiscal\n"
        "  join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "  join kaldo_fin.especie_cobranca e on e.id_especie_cobranca = p.id_especie_cobranca\n"
        " where nf.id_nota_fiscal in (select c.numero from kaldo.clausula_in c where c.chave = 1)\n"
        "   and nf.situacao = 'A'\n"
        "   and e.tipo = 'CT'\n"
        "   and e.tipo_integracao_api = 1\n"
        " order by nf.id_nota_fiscal");
}

// Lists the card transactions of one order with operacao 'F', newest first, so the first row is
// the latest event. Rows of other operations are left out even when they are more recent.
QString HistoricoTransacaoCartao()
{
    // nulls last is needed because PostgreSQL puts nulls first in a descending order, and an
    // undated row would then pass for the newest; the id settles equal dates. Statuses 1 to 7 have
    // their own text and anything else takes the else branch, so a new status code needs its own
    // when before it.
    return QStringLiteral(
        "select h.id_historico_transacao_cartao, h.sequencial_pedido, h.operacao, h.data, h.vigencia_autorizacao,\n"
        "       h.valor, h.status,\n"
        "       case h.status when 1 then 'Pendente' when 2 then 'Pago' when 3 then 'Negado' when 4 then 'Expirado'\n"
        "                     when 5 then 'Cancelado' when 6 then 'Não Finalizado' when 7 then 'Autorizado'\n"
        "                     else 'Chargeback' end as descricao_status,\n"
        "       h.link_preautorizacao, h.motivo, h.bandeira, h.codigo_autorizacao, h.data_evento\n"
        "  from kaldo_ven.historico_transacao_cartao h\n"
        " where h.sequencial_pedido = :sequencial_pedido\n"
        "   and h.operacao = 'F'\n"
        " order by h.data desc nulls last, h.id_historico_transacao_cartao desc");
}

// Selects, from the documents under chave 1, those whose recipient is a customer with
// forma_analise_credito 2 and an existing credit analysis type. filtrarAutorizada 0 returns them
// whatever their situation; any other value, null included, applies the conditions on situation
// and emission form.
QString SupplierPayClientes()
{
    // With the filter on, an emission form other than 5 needs situacao 'A', and a null form counts
    // as 1 because null <> 5 would not be true. Form 5 also needs 'A' while
    // supplier_envio_nfe_fsda is 0 or null, but with the flag at 1 it passes with 'P' as well. So
    // a document in 'P' with form 5 and flag 1 is listed, and one in 'P' with form 1 is not. The
    // outer parentheses keep the or branches from bypassing the chave and customer conditions.
    return QStringLiteral(
        "select distinct nf.id_nota_fiscal, nf.especie || ' ' || nf.numero_documento as documento\n"
        "  from kaldo_nfe.nota_fiscal nf\n"
        "  join kaldo_fin.cliente c on c.id_entidade = nf.id_entidade_dest\n"
        "  join kaldo_fin.tipo_analise_credito tac on tac.id_tipo_analise_credito = c.id_tipo_analise_credito\n"
        " where nf.id_nota_fiscal in (select cl.numero from kaldo.clausula_in cl where cl.chave = 1)\n"
        "   and c.forma_analise_credito = 2\n"
        "   and (cast(:filtrarAutorizada as integer) = 0\n"
        "        or (nf.situacao = 'A' and coalesce(nf.forma_emissao, 1) <> 5)\n"
        "        or (nf.situacao = 'A' and nf.forma_emissao = 5 and coalesce(tac.supplier_envio_nfe_fsda, 0) = 0)\n"
        "        or (nf.situacao in ('P', 'A') and nf.forma_emissao = 5 and tac.supplier_envio_nfe_fsda = 1))\n"
        " order by nf.id_nota_fiscal");
}

// Builds the call to one function of kaldo_ven_pkg_supplier_pay. A function name cannot be a bind
// parameter, so it is placed in the text through %1 and has to be a bare name fixed in the code;
// the document id stays a parameter, p_id_nota_fiscal, which the caller fills before opening.
QString SupplierPayProcedimento(const QString &procedimento)
{
    // procedimento is one of the four names this unit's callers pass.
    return QStringLiteral("select kaldo_ven_pkg_supplier_pay.%1(cast(:p_id_nota_fiscal as numeric))").arg(procedimento);
}

// Answers whether a cancelled document still has to be reported to Supplier Pay: a row with its id
// means yes, no row means no. The document must have data_cancelamento and no
// supplier_pay_data_cancelada, so once the latter is filled the query stops returning it.
QString SupplierNotaCancelamento()
{
    // At least one order of the document must carry a supplier_codigo_transacao; the coalesce
    // makes null and empty text both count as none. Using exists keeps a document with several
    // notes or orders from multiplying rows. The join to tipo_analise_credito supplies no column
    // but still excludes a customer without an analysis type, as in SupplierPayClientes.
    return QStringLiteral(
        "select nf.id_nota_fiscal\n"
        "  from kaldo_nfe.nota_fiscal nf\n"
        "  join kaldo_fin.cliente c on c.id_entidade = nf.id_entidade_dest and c.forma_analise_credito = 2\n"
        "  join kaldo_fin.tipo_analise_credito tac on tac.id_tipo_analise_credito = c.id_tipo_analise_credito\n"
        " where nf.id_nota_fiscal = :id_nota_fiscal\n"
        "   and nf.data_cancelamento is not null\n"
        "   and nf.supplier_pay_data_cancelada is null\n"
        "   and exists (select 1 from kaldo_mat.nota_saida ns\n"
        "                 join kaldo_ven.pedido p on p.sequencial_pedido = ns.sequencial_pedido\n"
        "                where ns.id_nota_fiscal = nf.id_nota_fiscal\n"
        "                  and coalesce(p.supplier_codigo_transacao, '') <> '')\n"
        " limit 1");
}

} // namespace PagamentosEdocSql
