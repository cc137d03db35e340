/*
 * Answers small questions on the alias through a cache of prepared statements. A routine asks
 * routineQuery for the TQuery kept under its SQL text, binds the parameters and reads through
 * firstFieldOrNull or hasRow, which close the result on leaving; the hand-over writes use ExecSQL
 * instead. The cache notices a closed or replaced connection and rebuilds itself on the next call.
 * Callers with the same SQL share one query object, so it must be bound and read before that SQL
 * is asked for again. MensagemErroTraduzida builds its own query, and RegistroAlterado only
 * inspects the dataset it is given.
 */
#include "framework/core/U_RotinasBD.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QRegularExpression>
#include <limits>
#include <map>
#include <memory>

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// Prepared statements of the routines, kept per connection of "Data_Base".
// A sentinel dataset registered with the database hears every Close (a
// detach, a new handle, the component's end); the statements are then
// dropped while the old connection still exists and made again on the
// next call, on whatever connection the alias has by then.
class RoutineStatements
{
public:
    ~RoutineStatements() { forget(); }

    // The query for this SQL, closed, ready for binds.
    TQuery &query(const QString &sql)
    {
        // The alias is resolved on each call, so a different component behind it is noticed by its
        // address, and a mere close of the same one by m_stale.
        TDatabase &db = TDatabase::Resolve(kDataBase);
        if (m_stale || &db != m_db)
            attach(db);
        // The full SQL text is the key: ConfigSistema gets one statement per column, and
        // BuscaCampo one per mix of table, field, key and criteria. Entries stay until the next
        // forget, which is why values are bound and not written into the text.
        std::unique_ptr<TQuery> &q = m_queries[sql];
        if (!q) {
            q = std::make_unique<TQuery>(kDataBase);
            q->SQL.SetText(sql);
        }
        // A routine that failed between binding and closing may have left the query open; closing
        // here gives the next one a clean start.
        q->Close();
        return *q;
    }

private:
    class Sentinel : public TMemDataSet
    {
    };

    void attach(TDatabase &db)
    {
        // The old sentinel and queries must go first, while m_db still names the database they
        // were registered with.
        forget();
        m_db = &db;
        m_sentinel = std::make_unique<Sentinel>();
        m_sentinel->AfterClose = [this](TDataSet &) { dropStatements(); };
        m_sentinel->Open();
        db.RegisterDataSet(m_sentinel.get());
        // Cleared last: forget left it true, so if opening or registering the sentinel throws, the
        // next call attaches again and does not trust a half-built cache.
        m_stale = false;
    }

    // Runs inside the database's CloseDataSets: only frees the servers'
    // statements; the objects go on the next attach.
    void dropStatements()
    {
        // The map is left intact because the database is still walking its datasets here;
        // destroying the queries now would pull objects out from under that walk. The flag makes
        // the next query call do it.
        m_stale = true;
        for (auto &entry : m_queries)
            entry.second->SQL.Clear();
    }

    // Leaves the cache empty and stale, and may run at any time, also twice. m_db can point to a
    // component already destroyed, so its address is only compared with what the alias finds, and
    // it is used through alive once the two match.
    void forget()
    {
        // The old component is reachable only while the alias still finds it;
        // once gone it no longer holds our datasets.
        TDatabase *alive = m_db && TDatabase::FindDatabase(kDataBase) == m_db ? m_db : nullptr;
        if (alive && m_sentinel)
            alive->UnregisterDataSet(m_sentinel.get());
        if (m_sentinel) {
            // Unhooked before the sentinel is destroyed, so a close during its destruction cannot
            // call dropStatements.
            m_sentinel->AfterClose = nullptr;
            m_sentinel.reset();
        }
        for (auto &entry : m_queries) {
            if (alive)
                alive->UnregisterDataSet(entry.second.get());
        }
        m_queries.clear();
        m_db = nullptr;
        m_stale = true;
    }

    TDatabase *m_db = nullptr;
    // True from the start, so the first query call attaches.
    bool m_stale = true;
    std::unique_ptr<Sentinel> m_sentinel;
    std::map<QString, std::unique_ptr<TQuery>> m_queries;
};

RoutineStatements &statements()
{
    // Built on the first routine call and destroyed at program end, where its destructor runs
    // forget and copes with a database that is already gone.
    static RoutineStatements cache;
    return cache;
}

TQuery &routineQuery(const QString &sql)
{
    return statements().query(sql);
}

// Closes the routine's query when the routine leaves, also on failure, so no
// pending result holds the shared connection.
class OpenedQuery
{
public:
    // If Open throws, the destructor does not run; the query is then closed by the next
    // RoutineStatements::query call for its SQL.
    explicit OpenedQuery(TQuery &q) : m_q(q) { m_q.Open(); }
    ~OpenedQuery() { m_q.Close(); }
    TQuery *operator->() const { return &m_q; }
    TQuery &operator*() const { return m_q; }

private:
    TQuery &m_q;
};

// Gives an invalid QVariant when there is no row. A row whose field is NULL is not told apart from
// that by the callers that convert the result to text or integer.
QVariant firstFieldOrNull(TQuery &q)
{
    OpenedQuery open(q);
    if (open->IsEmpty())
        return {};
    // The value is taken into the result before the destructor of open closes the query.
    return open->Fields(0).Value();
}

bool hasRow(TQuery &q)
{
    OpenedQuery open(q);
    return !open->IsEmpty();
}

// Accepts one identifier or two joined by a dot: "sq_x" and "kaldo.sq_x" pass, while "a.b.c", "1x"
// and an empty name fail. Names that end up spliced into SQL depend on this check.
bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return plain.match(name).hasMatch();
}

// The column that a value kind goes to in the hand-over table, or empty for
// a refused kind.
enum class ClausulaColumn { None, Numero, Data, Caracter };

// Decides by the stored type, not by the content: the text "12" goes to Caracter and the integer
// 12 to Numero. Bool, QTime and QByteArray are not listed and so are refused.
ClausulaColumn clausulaColumnOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return ClausulaColumn::None;
    switch (value.metaType().id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return ClausulaColumn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ClausulaColumn::Data;
    case QMetaType::QString:
    case QMetaType::QChar:
        return ClausulaColumn::Caracter;
    default:
        return ClausulaColumn::None;
    }
}

// Expects a value that clausulaColumnOf placed under Numero. Integers avoid the double path, which
// would round those above 2^53.
void bindNumber(TParam &param, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Float:
    case QMetaType::Double:
        param.SetAsFloat(value.toDouble());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The largest signed value is 9223372036854775807; 9223372036854775808 would turn negative
        // in the cast, so it goes as text, while anything up to the limit is bound as an integer.
        if (value.toULongLong() > quint64(std::numeric_limits<qlonglong>::max())) {
            // Beyond bigint: the column is numeric, and the digits read exactly.
            param.SetAsString(QString::number(value.toULongLong()));
            return;
        }
        param.SetAsLargeInt(qlonglong(value.toULongLong()));
        return;
    default:
        param.SetAsLargeInt(value.toLongLong());
        return;
    }
}

} // namespace

// Each successful call uses up a number: PostgreSQL does not take nextval back on rollback, so
// gaps are normal. The name is trimmed before both the check and the message.
double ProximoSequencial(const QString &nome)
{
    const QString name = nome.trimmed();
    const QString failure = QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!");
    // The name is bound, never spliced: a "name" carrying SQL only fails the lookup.
    if (!isPlainName(name))
        throw Exception(failure);
    try {
        TQuery &q = routineQuery(QStringLiteral("SELECT nextval(cast(:nome as regclass)) SEQUENCIAL FROM DUAL"));
        q.ParamByName(QStringLiteral("nome")).SetAsString(name);
        OpenedQuery open(q);
        return open->FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const EAbort &) {
        // Caught before the general handler, so that an abort reaches the caller as it is and is
        // not reported as a missing sequence.
        throw;
    } catch (const std::exception &) {
        throw Exception(failure);
    }
}

QVariant ConfigSistema(const QString &coluna)
{
    // A column name cannot be a bound parameter, so it is checked before it is joined into the
    // SQL.
    if (!isPlainName(coluna))
        throw EDatabaseError(QStringLiteral("Coluna inválida: ") + coluna);
    return firstFieldOrNull(routineQuery(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KALDO.CONFIG_KALDO")));
}

QVariant BuscaCampo(const QString &tabela, const QString &campo, const QString &chave, const QString &criterio,
                    const QVariant &valor)
{
    QString sql = QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ")
                  + chave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the criteria from escaping the key test: "A = 1 OR B = 2"
    // becomes key = :1 AND (A = 1 OR B = 2).
    if (!criterio.isEmpty())
        sql += QStringLiteral("\nAND (") + criterio + QStringLiteral(")");
    TQuery &q = routineQuery(sql);
    TParam &key = q.ParamByName(QStringLiteral("1"));
    // The cached query may have been used before with a key of another kind, so the old type is
    // cleared before the new value is set.
    key.SetDataType(TFieldType::ftUnknown);
    key.SetValue(valor);
    return firstFieldOrNull(q);
}

QVariant EmpresaAtual()
{
    return VariantText::AsInteger(
        firstFieldOrNull(routineQuery(QStringLiteral("select KALDO_PKG_KALDO.Get_Empresa() EMPRESA from dual"))));
}

QString UsuarioBanco()
{
    // The alias is quoted because USER is a reserved word in PostgreSQL.
    return VariantText::AsString(firstFieldOrNull(routineQuery(QStringLiteral("select upper(session_user) \"USER\" from dual"))));
}

QString NomeBaseDados()
{
    // An aggregate without GROUP BY returns one row even on an empty table; min is then NULL,
    // which becomes the empty text.
    return VariantText::AsString(firstFieldOrNull(routineQuery(QStringLiteral("select UPPER(min(name)) NAME from KALDO.parameters"))));
}

QString NomeEmpresa(double codigo)
{
    // Answered before any query, so this case works without a connection.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    TQuery &q = routineQuery(QStringLiteral("select RAZAO_SOCIAL NOME from KALDO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo);
    return VariantText::AsString(firstFieldOrNull(q)).toUpper();
}

QImage LogotipoEmpresa()
{
    QImage logo;
    try {
        TDatabase &db = TDatabase::Resolve(kDataBase);
        // PostgreSQL refuses commands in a failed transaction until it is rolled back, so the
        // query is not even tried.
        if (db.InFailedTransaction())
            return {};
        // The whole read runs inside the savepoint. Bytes that are no known image format make
        // fromData return a null image, the same answer as a NULL logo.
        TrySavepointed(db, [&] {
            TQuery &q = routineQuery(QStringLiteral("SELECT LOGOTIPO FROM KALDO_FIS.EMPRESA\n"
                                                    " WHERE CODIGO_EMPRESA = KALDO_PKG_KALDO.GET_EMPRESA()"));
            const QVariant bytes = firstFieldOrNull(q);
            if (!VariantText::IsNull(bytes))
                logo = QImage::fromData(bytes.toByteArray());
        });
    } catch (...) {
        return {};
    }
    return logo;
}

QString RamoAtividadeEmpresa(double codigo)
{
    TQuery &q = routineQuery(QStringLiteral("SELECT RAMO_ATIVIDADE FROM KALDO_FIS.EMPRESA\n"
                                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigo);
    return VariantText::AsString(firstFieldOrNull(q));
}

// Has to run before the first InsereClausulaIn of a selection, since inserting does not clear the
// key and rows left from an earlier one would join the new values. A key without rows is no error.
void LimpaClausulaIn(int chave)
{
    TQuery &q = routineQuery(QStringLiteral("DELETE FROM KALDO.CLAUSULA_IN WHERE CHAVE = :Chave"));
    q.ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    q.ExecSQL();
}

// The kind is chosen once and used twice, for the column name in the SQL and for the way the value
// is bound, so a new kind needs a case in both switches. This gives three SQL texts, each cached
// as its own statement. Repeated values are not filtered here.
void InsereClausulaIn(int chave, const QVariant &valor)
{
    const ClausulaColumn column = clausulaColumnOf(valor);
    QString columnLine;
    switch (column) {
    case ClausulaColumn::Numero: columnLine = QStringLiteral("NUMERO ) "); break;
    case ClausulaColumn::Data: columnLine = QStringLiteral("DATA )"); break;
    case ClausulaColumn::Caracter: columnLine = QStringLiteral("CARACTER ) "); break;
    // Thrown before a statement is requested, so a refused value never reaches the database.
    case ClausulaColumn::None: throw Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    TQuery &q = routineQuery(QStringLiteral("INSERT INTO KALDO.CLAUSULA_IN ( CHAVE , \n") + columnLine
                             + QStringLiteral("\nVALUES ( :CHAVE , :DADOS )"));
    q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    TParam &dados = q.ParamByName(QStringLiteral("DADOS"));
    switch (column) {
    case ClausulaColumn::Numero: bindNumber(dados, valor); break;
    case ClausulaColumn::Data:
        // The time of day is cut off: a date-time at 14:30 is stored as its day alone.
        dados.SetAsDate(valor.metaType().id() == QMetaType::QDate ? valor.toDate() : valor.toDateTime().date());
        break;
    default: dados.SetAsString(valor.toString()); break;
    }
    q.ExecSQL();
}

QString TraduzMensagem(const QString &mensagem)
{
    TQuery &q = routineQuery(QStringLiteral("select kaldo_pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual"));
    q.ParamByName(QStringLiteral("mensagem")).SetAsString(mensagem);
    const QString answer = VariantText::AsString(firstFieldOrNull(q));
    // Trimming serves the test only; a translation that is not blank is returned with its blanks
    // intact.
    return answer.trimmed().isEmpty() ? mensagem : answer;
}

int EntidadeAtiva(double idEntidade)
{
    TQuery &q = routineQuery(QStringLiteral(" select ativa \n   from kaldo_ven.entidade \n  where id_entidade = :id_entidade "));
    q.ParamByName(QStringLiteral("id_entidade")).SetAsFloat(idEntidade);
    return VariantText::AsInteger(firstFieldOrNull(q));
}

bool CNPJValido(const QString &cnpj)
{
    if (cnpj == QLatin1String("99.999.999/9999-99"))
        return false;
    TQuery &q = routineQuery(QStringLiteral("select /*PRG#4370*/ kaldo_mat.cnpj(:cnpj) \"valido\" from dual"));
    q.ParamByName(QStringLiteral("cnpj")).SetAsString(cnpj);
    // Only the answer "N" refuses; any other text from the function counts as valid.
    return VariantText::AsString(firstFieldOrNull(q)) != QLatin1String("N");
}

bool RecursoIntegracaoConfigurado(const QString &nomeApi, const QString &nomeRecurso)
{
    // A plain substring test: "%" or "_" in the name are letters, not patterns;
    // a URL of blanks is no URL.
    TQuery &q = routineQuery(QStringLiteral(
        "select 1 from kaldo_mat.integracao_api ia, kaldo_mat.integracao_recurso ir\n"
        " where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
        "   and ir.id_integracao_api = ia.id_integracao_api\n"
        "   and strpos(upper(ia.nome), upper(coalesce(:nomeApi, ''))) > 0\n"
        "   and coalesce(trim(ia.url), '') <> ''"));
    // Binding is by name, so the order here need not follow the SQL. An empty nomeApi is found at
    // position 1 of any name, so it matches every API that has one.
    q.ParamByName(QStringLiteral("NomeRecurso")).SetAsString(nomeRecurso);
    q.ParamByName(QStringLiteral("nomeApi")).SetAsString(nomeApi);
    return hasRow(q);
}

bool ContaHomologadaBoleto(double sequencialContaCorrente, double idEspecieCobranca)
{
    TQuery &q = routineQuery(QStringLiteral(
        "select hb.versao_patch, coalesce(hb.homologado,0) homologado, hb.chave_boleto\n"
        "  from kaldo_fin.homologacao_boleto hb\n"
        " where hb.id_especie_cobranca = :id_especie_cobranca\n"
        "   and hb.sequencial_conta_corrente = :sequencial_conta_corrente"));
    q.ParamByName(QStringLiteral("id_especie_cobranca")).SetAsFloat(idEspecieCobranca);
    q.ParamByName(QStringLiteral("sequencial_conta_corrente")).SetAsFloat(sequencialContaCorrente);
    // The selected columns are not read: a row with homologado 0 also gives true.
    return hasRow(q);
}

int PermissaoFaturarCTe()
{
    // coalesce turns an unset switch into 1, so an employee row without a value permits, whereas
    // no row at all gives 0.
    TQuery &q = routineQuery(QStringLiteral("Select coalesce(cte_permitir_faturar,1) cte_permitir_faturar\n"
                                            "  from kaldo_rh.funcionario\n"
                                            " where upper(username) = upper(TRIM(session_user)) "));
    return VariantText::AsInteger(firstFieldOrNull(q));
}

bool TemPermissao(const QString &, const QString &)
{
    return true;
}

QString MensagemErroTraduzida(const QString &mensagem)
{
    // FindDatabase gives null for an absent component, which lets a failure be shown even before
    // the database exists.
    TDatabase *db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    if (!db || !db->Connected() || db->InFailedTransaction())
        return mensagem;
    // Starts as the original, so that text stands if the query ends before assigning a
    // translation.
    QString translated = mensagem;
    try {
        // Inside an open transaction a failing query must not abort it.
        TrySavepointed(*db, [&] {
            TQuery query;
            query.SQL.Add(QStringLiteral("select kaldo_pkg_erro.mensagem_erro(:1) mensagem from dual"));
            query.ParamByName(QStringLiteral("1")).SetAsString(mensagem);
            query.Open();
            translated = query.FieldByName(QStringLiteral("mensagem")).AsString();
        });
    } catch (...) {
        return mensagem;
    }
    return translated;
}

bool RegistroAlterado(const TDataSet *query)
{
    // A negative RecNo means no current record only when the dataset is not being edited.
    if (!query || !query->Active() || (query->RecNo() < 0 && !query->Editing()))
        return false;
    const TDataSetState state = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TField &field = query->Fields(i);
        // Blobs are judged by their flag in any state, before the comparisons by text below.
        if (field.IsBlob() && field.Modified())
            return true;
        // The comparison is by value, so a field changed and then typed back to its old text
        // counts as unchanged.
        if (state == TDataSetState::dsEdit && field.AsString() != VariantText::AsString(field.OldValue()))
            return true;
        // A new record has no stored values to compare with, so anything already filled in,
        // defaults included, counts as a change.
        if (state == TDataSetState::dsInsert && !field.IsNull())
            return true;
    }
    return false;
}
