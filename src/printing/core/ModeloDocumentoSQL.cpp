/*
 * Builds the fixed statements that list a document model's queries and their master-detail links;
 * a null or zero master id marks a top-level query.
 */
#include "printing/core/ModeloDocumentoSQL.h"

QString QueriesDadosModelo()
{
    // The left join keeps top-level queries, whose NOME_MASTER is then null. Ordering by the
    // master id, null read as 0, puts them ahead of the details.
    return QStringLiteral("SELECT Q.NOME, Q.COMANDO_SQL, Q.ID_QUERY_MASTER, M.NOME NOME_MASTER\n"
                          "  FROM KALDO.MODELO_DOCUMENTO_QUERY Q\n"
                          "  LEFT JOIN KALDO.MODELO_DOCUMENTO_QUERY M ON M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
                          " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
                          "   AND COALESCE(Q.PESQUISA, 0) = 0\n"
                          " ORDER BY COALESCE(Q.ID_QUERY_MASTER, 0), Q.ID_MODELO_DOCUMENTO_QUERY");
}

QString QueriesTopoModelo()
{
    return QStringLiteral("SELECT NOME FROM KALDO.MODELO_DOCUMENTO_QUERY\n"
                          " WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
                          "   AND COALESCE(PESQUISA, 0) = 0 AND COALESCE(ID_QUERY_MASTER, 0) = 0\n"
                          " ORDER BY ID_MODELO_DOCUMENTO_QUERY");
}

QString QueriesDetalheModelo()
{
    // The inner join leaves out queries without a master, and DISTINCT returns a repeated name
    // once.
    return QStringLiteral("SELECT DISTINCT Q.NOME\n"
                          "  FROM KALDO.MODELO_DOCUMENTO_QUERY Q, KALDO.MODELO_DOCUMENTO_QUERY M\n"
                          " WHERE M.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
                          "   AND COALESCE(Q.PESQUISA, 0) = 0\n"
                          "   AND M.NOME = :NOME_MASTER");
}
