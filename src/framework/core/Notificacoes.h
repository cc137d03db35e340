#pragma once
// The notification objects and the queue writer behind the composer: one
// message to one entity (TNotificacoes) with its attachments (TAnexo) and
// the entity whose tags (TTag) fill the templates. The queue rows are read
// and mailed by another program of the suite; this side only writes them.
// Nothing here needs a window, so the slip code queues its notices headless.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// A text list with an object per line, as the suite's string lists carried
// them: names in order, looked up without regard to case.
template<class T>
class TListaObjetos
{
public:
    int Count() const { return int(m_itens.size()); }
    const QString &Strings(int i) const { return m_itens.at(i).nome; }
    T *Objects(int i) const { return m_itens.at(i).objeto.get(); }
    std::shared_ptr<T> Objeto(int i) const { return m_itens.at(i).objeto; }
    int IndexOf(const QString &nome) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (m_itens.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    T *Find(const QString &nome) const
    {
        const int i = IndexOf(nome);
        return i < 0 ? nullptr : Objects(i);
    }
    void AddObject(const QString &nome, std::shared_ptr<T> objeto) { m_itens.append({nome, std::move(objeto)}); }
    void Delete(int i) { m_itens.removeAt(i); }
    void Clear() { m_itens.clear(); }

private:
    struct Item
    {
        QString nome;
        std::shared_ptr<T> objeto;
    };
    QList<Item> m_itens;
};

// A tag as templates write it, angle brackets included ("<LISTA_ANEXO>"),
// and its replacement.
class TTag
{
public:
    QVariant variavel;
    QVariant valor;
};

class TEntidade
{
public:
    QVariant idEntidade;
    TListaObjetos<TTag> ListaTags;

    // Appends the tag under its text. Both forms answer false, as the
    // suite's did; callers do not read the answer.
    bool adicionarTag(std::shared_ptr<TTag> tag);
    bool adicionarTag(const QVariant &variavel, const QVariant &valor);
};

class TAnexo
{
public:
    QVariant nomeArquivo;     // without folder
    QVariant caminhoArquivo;  // full path
    QVariant tamanhoArquivo;  // size text
    QVariant idEntidade = 0;  // 0: every recipient; otherwise only that entity's
};

class TNotificacoes
{
public:
    QVariant chave;  // the entity's id, or what the caller's table keys by
    QVariant tabela;
    QVariant remetente;
    QVariant destinatario;  // addresses separated by ";"
    QVariant assunto;
    QVariant mensagem;
    QVariant nome;
    QVariant codigoEmpresa;
    QVariant idProcesso;
    TListaObjetos<TAnexo> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();
};

using TListaNotificacoes = TListaObjetos<TNotificacoes>;

// Every occurrence of each tag's text replaced by its value, tags in list
// order, letter case ignored.
QString SubstituiVariavelMensagem(const TListaObjetos<TTag> &ListaTags, const QString &mensagemOriginal);

// The file's size in bytes, -1 when it is not found.
qint64 TamanhoArquivoBytes(const QString &arquivo);
// The size text of a file: "#.## bytes" up to 1 KiB, then Kb, Mb and Gb
// above each power of 1024, with the module's decimal comma.
QString getTamanhoArquivoFormatado(const QString &Caminho);
QString TamanhoFormatado(qint64 bytes);

// The address check of the composer: at least 8 characters, one "@", a
// ".", no "." or "@" at either end or next to the "@", none of the refused
// characters.
bool EmailValido(const QString &email);
// The first failing check of the list's notifications, as the warning the
// user sees; empty when every notification passes.
QString PrimeiraFalhaEmail(const TListaNotificacoes &lista);

// The e-mail type a process works with ("FI" for 1, "CP" for 2, empty for
// the others) and the one new addresses are recorded with ("PE" for the others).
QString TipoEmailProcesso(const QVariant &idProcesso);
QString TipoEmailGravacao(const QVariant &idProcesso);
// The name of an e-mail type.
QString NomeTipoEmail(const QString &tipo);

// Writes each notification with its attachments as one unit: a failure
// undoes that notification alone, is reported through erro and the next
// goes on. Inside a transaction the caller opened, each notification is a
// savepoint and the commit stays with the caller. True only when every
// notification and attachment was queued. Files read once per call.
class TFilaNotificacoes
{
public:
    using Erro = std::function<void(const QString &mensagem)>;
    explicit TFilaNotificacoes(Erro erro = {});
    ~TFilaNotificacoes();

    bool notificar(const TListaNotificacoes &lista);
    // Stores each address of the notifications not yet in the entity's list
    // for that type, in small letters; a failed insert is ignored.
    void gravarEmailsEntidade(const TListaNotificacoes &lista, const QString &tipoEmail);

private:
    struct Consultas;
    std::unique_ptr<Consultas> m_q;
    Erro m_erro;
};
