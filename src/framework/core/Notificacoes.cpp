/*
 * Prepares and stores e-mail notifications in database tables. PrimeiraFalhaEmail checks a list
 * and describes the first problem, notificar writes each notification with its attachments after
 * replacing the tags in its texts, and gravarEmailsEntidade adds new recipient addresses to the
 * entity's own list. A TFilaNotificacoes keeps one set of queries for both of its writing methods,
 * so each use has to set the parameters again. Failures in notificar go to the error callback one
 * by one and do not stop the rest of the list.
 */
#include "framework/core/Notificacoes.h"
#include "framework/core/U_RotinasBD.h"
#include "framework/core/U_RotinasTexto.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/TDatabase.h"
#include "platform/core/TQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

bool TEntidade::adicionarTag(std::shared_ptr<TTag> tag)
{
    if (tag) {
        // Read before the pointer is moved into the list, because the tag can no longer be reached
        // through it afterwards. A null tag is ignored.
        const QString nome = VariantText::AsString(tag->variavel);
        ListaTags.AddObject(nome, std::move(tag));
    }
    return false;
}

bool TEntidade::adicionarTag(const QVariant &variavel, const QVariant &valor)
{
    auto tag = std::make_shared<TTag>();
    tag->variavel = variavel;
    tag->valor = valor;
    return adicionarTag(std::move(tag));
}

// Tags are applied in list order to the text as changed so far, ignoring case. A value may
// therefore bring in a later tag: if <A> stands for "x <B>" and <B> for "y", <A> ends up as "x y".
QString SubstituiVariavelMensagem(const TListaObjetos<TTag> &ListaTags, const QString &mensagemOriginal)
{
    QString mensagem = mensagemOriginal;
    for (int i = 0; i < ListaTags.Count(); ++i) {
        const TTag *tag = ListaTags.Objects(i);
        const QString variavel = VariantText::AsString(tag->variavel);
        // An empty search text matches at every position, so replacing it would put the value
        // between all the characters.
        if (!variavel.isEmpty())
            mensagem.replace(variavel, VariantText::AsString(tag->valor), Qt::CaseInsensitive);
    }
    return mensagem;
}

qint64 TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // -1 marks a missing file or a directory and so differs from the 0 of an empty file.
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString TamanhoFormatado(qint64 bytes)
{
    // 64-bit sizes: a file above 2 GiB has its real size, not a negative one.
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    // The limits themselves belong to the smaller unit: 1024 is shown as 1024 bytes and 2048 as 2
    // Kb, while exactly 1 MiB is shown as 1024 Kb.
    if (bytes > gb)
        return FormatFloat(QStringLiteral("#.##"), double(bytes) / double(gb)) + QStringLiteral(" Gb");
    if (bytes > mb)
        return FormatFloat(QStringLiteral("#.##"), double(bytes) / double(mb)) + QStringLiteral(" Mb");
    if (bytes <= kb)
        return FormatFloat(QStringLiteral("#.##"), double(bytes)) + QStringLiteral(" bytes");
    return FormatFloat(QStringLiteral("#.##"), double(bytes) / double(kb)) + QStringLiteral(" Kb");
}

QString getTamanhoArquivoFormatado(const QString &Caminho)
{
    return TamanhoFormatado(TamanhoArquivoBytes(Caminho));
}

// A check of form only, made on one address at a time: the semicolon is among the refused
// characters, so a list has to be split first.
bool EmailValido(const QString &email)
{
    static const QString recusados = QStringLiteral(
        "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    const auto pontaRecusada = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('@'); };
    // This has to come before the next test: with the @ neither first nor last, both arroba - 1
    // and arroba + 1 are valid positions.
    if (pontaRecusada(email.front()) || pontaRecusada(email.back()))
        return false;
    const int arroba = int(email.indexOf(QLatin1Char('@')));
    if (email.at(arroba - 1) == QLatin1Char('.') || email.at(arroba + 1) == QLatin1Char('.'))
        return false;
    for (const QChar c : email) {
        if (recusados.contains(c))
            return false;
    }
    return true;
}

// Stops at the first problem and returns its text, ready to show; an empty result means the whole
// list passed. Within a notification the order is message, sender, subject and then recipients.
QString PrimeiraFalhaEmail(const TListaNotificacoes &lista)
{
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes &n = *lista.Objects(i);
        const QString entidade = VariantText::AsString(n.chave) + QStringLiteral(" - ") + VariantText::AsString(n.nome)
            + QLatin1Char('!');
        if (VariantText::AsString(n.mensagem).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ") + entidade;
        if (VariantText::AsString(n.remetente).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Remetente para a Entidade: ") + entidade;
        if (VariantText::AsString(n.assunto).trimmed().isEmpty())
            return QStringLiteral("É Necessário Informar o Assunto para a Entidade: ") + entidade;
        const QString destinatario = VariantText::AsString(n.destinatario);
        if (destinatario.trimmed().isEmpty())
            return QStringLiteral("É Necessário informar o Email para a Entidade: ") + entidade;
        // Empty pieces are kept by the split, so a list that ends in a semicolon fails on its
        // last, empty address.
        for (const QString &email : destinatario.split(QLatin1Char(';'))) {
            if (!EmailValido(email))
                return QStringLiteral("Email Inválido para a Entidade: ") + entidade;
        }
    }
    return {};
}

// Only processes 1 and 2 have a type of their own. The empty result for the others lets callers
// tell them apart, and TipoEmailGravacao replaces it with PE, so there is always a type to store.
QString TipoEmailProcesso(const QVariant &idProcesso)
{
    const double processo = VariantText::AsFloat(idProcesso);
    if (processo == 1)
        return QStringLiteral("FI");
    if (processo == 2)
        return QStringLiteral("CP");
    return {};
}

QString TipoEmailGravacao(const QVariant &idProcesso)
{
    const QString tipo = TipoEmailProcesso(idProcesso);
    return tipo.isEmpty() ? QStringLiteral("PE") : tipo;
}

QString NomeTipoEmail(const QString &tipo)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("FI"), QStringLiteral("Financeiro")}, {QStringLiteral("FA"), QStringLiteral("Faturamento")},
        {QStringLiteral("CO"), QStringLiteral("Comercial")},  {QStringLiteral("EX"), QStringLiteral("Exportação")},
        {QStringLiteral("PE"), QStringLiteral("Pessoal")},    {QStringLiteral("CP"), QStringLiteral("Compras")}};
    // Case and surrounding spaces do not matter, so " fi " finds Financeiro. Unknown and empty
    // codes get the file transfer name.
    return nomes.value(tipo.trimmed().toUpper(), QStringLiteral("Transferencia de Arquivos"));
}

// The statements of the queue, each prepared once for a whole run.
struct TFilaNotificacoes::Consultas
{
    TQuery qryInserirNotificacoes;
    TQuery qryInserirAnexoNotificacao;
    TQuery qryLocalizaEmailEntidade;
    TQuery qryInserirEmailEntidade;

    Consultas()
    {
        // The creation time and the user come from the database session, not from this computer,
        // and enviado starts at 0.
        qryInserirNotificacoes.SQL.SetLines({
            QStringLiteral("insert into kaldo.notificacao (id_notificacao, id_processo_notificacao, data_criacao,"),
            QStringLiteral("  usuario_criacao, tipo, remetente, destinatario, assunto, mensagem, enviado, tabela, chave,"),
            QStringLiteral("  codigo_empresa)"),
            QStringLiteral("values (:id_notificacao, :id_processo_notificacao, kaldo.sysdate(),"),
            QStringLiteral("  upper(trim(session_user)), :tipo, :remetente, :destinatario, :assunto, :mensagem, 0,"),
            QStringLiteral("  :tabela, :chave, :codigo_empresa)")});
        qryInserirAnexoNotificacao.SQL.SetLines({
            QStringLiteral("insert into kaldo.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)"),
            QStringLiteral("values (nextval('kaldo.sq_notificacao_anexo'), :id_notificacao, :anexo, :nome_arquivo)")});
        qryLocalizaEmailEntidade.SQL.SetLines({
            QStringLiteral("SELECT 1 FROM KALDO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO_EMAIL"),
            QStringLiteral("AND LOWER(EMAIL) = LOWER(:EMAIL)")});
        qryInserirEmailEntidade.SQL.SetLines({
            QStringLiteral("insert into KALDO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"),
            QStringLiteral("values (nextval('kaldo_ven.sq_entidade_email'), :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)")});
    }
};

TFilaNotificacoes::TFilaNotificacoes(Erro erro) : m_q(std::make_unique<Consultas>()), m_erro(std::move(erro)) {}

// Defined here because Consultas is complete only in this file, and the unique_ptr needs the
// complete type to delete it.
TFilaNotificacoes::~TFilaNotificacoes() = default;

namespace {

// One reading of each attached file per run: many recipients usually share
// the same attachment.
class ArquivosLidos
{
public:
    // Use the returned reference before the next call, since a later insert may move the stored
    // entries. A file that cannot be opened is not remembered, so the next notification naming it
    // tries again. The contents stay in memory until the run ends.
    const QByteArray &conteudo(const QString &caminho)
    {
        auto it = m_lidos.constFind(caminho);
        if (it != m_lidos.constEnd())
            return *it;
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(
                QCoreApplication::translate("Notificacoes",
                                            "Não foi possível ler o arquivo ") + caminho + QStringLiteral(": ")
                            + arquivo.errorString());
        return *m_lidos.insert(caminho, arquivo.readAll());
    }

private:
    QHash<QString, QByteArray> m_lidos;
};

// Marks an error as coming from an attachment, so that notificar can report it with its own text.
// Its handler has to stand before the general one.
struct FalhaAnexo : Exception
{
    using Exception::Exception;
};

} // namespace

// Returns true only when every notification was stored, which includes an empty list. A failed one
// is undone and reported, and the loop goes on with the next; an EAbort instead ends the whole
// run.
bool TFilaNotificacoes::notificar(const TListaNotificacoes &lista)
{
    TDatabase &db = m_q->qryInserirNotificacoes.Database();
    ArquivosLidos arquivos;
    bool todas = true;
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes &n = *lista.Objects(i);
        const TEntidade *entidade = n.Entidade.get();
        const QVariant idEntidade = entidade ? entidade->idEntidade : QVariant();

        QList<const TAnexo *> anexos;
        QStringList nomes;
        for (int a = 0; a < n.ListaAnexos.Count(); ++a) {
            const TAnexo *anexo = n.ListaAnexos.Objects(a);
            const double dono = VariantText::AsFloat(anexo->idEntidade);
            // An attachment with owner 0 goes to every notification, one with owner 7 only to
            // entity 7. A notification without an entity gets only those with owner 0.
            if (dono == 0 || (!VariantText::IsNull(idEntidade) && dono == VariantText::AsFloat(idEntidade))) {
                anexos << anexo;
                nomes << VariantText::AsString(anexo->nomeArquivo);
            }
        }
        QString mensagem = VariantText::AsString(n.mensagem);
        QString assunto = VariantText::AsString(n.assunto);
        if (entidade) {
            // Filled before the replacement below, which would otherwise insert the old value. Two
            // files appear as "a.pdf; b.pdf". Only an entity that already has this tag gets the
            // list, and the tag keeps the value afterwards.
            if (TTag *lista = entidade->ListaTags.Find(QStringLiteral("<LISTA_ANEXO>")))
                lista->valor = nomes.join(QStringLiteral("; "));
            mensagem = SubstituiVariavelMensagem(entidade->ListaTags, mensagem);
            assunto = SubstituiVariavelMensagem(entidade->ListaTags, assunto);
        }

        // One notification with its files is one unit: the sender never
        // mails a notice without the file it names.
        try {
            TTransaction transacao(db);
            TSavepoint savepoint(db);
            try {
                // Drawn before the insert because the attachment rows need the same number.
                const double id = ProximoSequencial(QStringLiteral("KALDO.SQ_NOTIFICACAO"));
                TQuery &q = m_q->qryInserirNotificacoes;
                q.ParamByName(QStringLiteral("id_notificacao")).SetAsFloat(id);
                q.ParamByName(QStringLiteral("id_processo_notificacao")).SetValue(n.idProcesso);
                q.ParamByName(QStringLiteral("tipo")).SetAsString(QStringLiteral("E"));
                q.ParamByName(QStringLiteral("remetente")).SetAsString(VariantText::AsString(n.remetente));
                q.ParamByName(QStringLiteral("destinatario")).SetAsString(VariantText::AsString(n.destinatario));
                q.ParamByName(QStringLiteral("tabela")).SetAsString(VariantText::AsString(n.tabela));
                q.ParamByName(QStringLiteral("chave")).SetValue(n.chave);
                q.ParamByName(QStringLiteral("codigo_empresa")).SetValue(n.codigoEmpresa);
                q.ParamByName(QStringLiteral("mensagem")).SetAsString(mensagem);
                q.ParamByName(QStringLiteral("assunto")).SetAsString(assunto);
                q.ExecSQL();

                for (const TAnexo *anexo : anexos) {
                    try {
                        TQuery &qa = m_q->qryInserirAnexoNotificacao;
                        qa.ParamByName(QStringLiteral("id_notificacao")).SetAsFloat(id);
                        qa.ParamByName(QStringLiteral("anexo"))
                            .SetAsBlob(arquivos.conteudo(VariantText::AsString(anexo->caminhoArquivo)));
                        qa.ParamByName(QStringLiteral("nome_arquivo")).SetAsString(VariantText::AsString(anexo->nomeArquivo));
                        qa.ExecSQL();
                    } catch (const EAbort &) {
                        // Passed on unwrapped, so that a cancelled action is not reported as an
                        // attachment error.
                        throw;
                    } catch (const std::exception &e) {
                        throw FalhaAnexo(QString::fromUtf8(e.what()));
                    }
                }
                // The savepoint exists only inside the transaction, so it is released before the
                // commit.
                savepoint.Release();
                transacao.Commit();
            } catch (...) {
                // Undoes the notification and the attachments already inserted before the outer
                // handlers report the error.
                savepoint.RollbackTo();
                throw;
            }
        } catch (const EAbort &) {
            throw;
        } catch (const FalhaAnexo &e) {
            todas = false;
            if (m_erro)
                m_erro(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ") + e.Message());
        } catch (const std::exception &e) {
            todas = false;
            if (m_erro)
                m_erro(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()));
        }
    }
    return todas;
}

// Adds each recipient that the entity does not yet have under tipoEmail. The entity is identified
// by chave here, not by the Entidade object. The search ignores case and runs again for every
// address, so one repeated in other letter case finds the row just inserted and is skipped.
void TFilaNotificacoes::gravarEmailsEntidade(const TListaNotificacoes &lista, const QString &tipoEmail)
{
    TDatabase &db = m_q->qryLocalizaEmailEntidade.Database();
    for (int i = 0; i < lista.Count(); ++i) {
        const TNotificacoes &n = *lista.Objects(i);
        for (const QString &peca : DivideTexto(VariantText::AsString(n.destinatario), QStringLiteral(";"))) {
            const QString email = peca.trimmed();
            if (email.isEmpty())
                continue;
            TQuery &busca = m_q->qryLocalizaEmailEntidade;
            // Closed before the parameters change, so that Open runs the statement again for this
            // address instead of keeping the earlier rows.
            busca.Close();
            busca.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(n.chave);
            busca.ParamByName(QStringLiteral("TIPO_EMAIL")).SetAsString(tipoEmail);
            busca.ParamByName(QStringLiteral("EMAIL")).SetAsString(email);
            busca.Open();
            const bool existe = !busca.IsEmpty();
            busca.Close();
            if (existe)
                continue;
            // A failed insert is ignored, as the suite did; the savepoint
            // keeps the caller's transaction usable.
            TrySavepointed(db, [&] {
                TQuery &insere = m_q->qryInserirEmailEntidade;
                insere.ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(n.chave);
                insere.ParamByName(QStringLiteral("TIPO_MAIL")).SetAsString(tipoEmail);
                insere.ParamByName(QStringLiteral("EMAIL")).SetAsString(email.toLower());
                insere.ExecSQL();
            });
        }
    }
}
