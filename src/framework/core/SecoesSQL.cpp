#include "framework/core/SecoesSQL.h"

int UltimaLinhaMarcador(const QStringList &sql, const QString &marcador)
{
    for (int i = int(sql.size()) - 1; i >= 0; --i) {
        if (sql[i].contains(marcador))
            return i;
    }
    return -1;
}

QStringList CortaSecaoOrdem(QStringList &sql)
{
    const int at = UltimaLinhaMarcador(sql, kMarcadorOrderBy);
    if (at < 0)
        return {};
    const QStringList secao = sql.mid(at);
    sql = sql.mid(0, at);
    return secao;
}

void CortaSecaoFiltro(QStringList &sql)
{
    const int at = UltimaLinhaMarcador(sql, kMarcadorWhere);
    if (at >= 0)
        sql = sql.mid(0, at);
}

QString IdentificadorSQL(const QString &nome)
{
    QString escaped = nome;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void DefineOrdem(QStringList &sql, const QString &ordemLinha)
{
    CortaSecaoOrdem(sql);
    if (UltimaLinhaMarcador(sql, kMarcadorWhere) < 0)
        sql << kMarcadorWhere;
    sql << kMarcadorOrderBy << ordemLinha;
}
