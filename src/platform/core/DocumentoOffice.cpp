/*
 * Fills double-angle-bracket markers in ODT and DOCX templates, converts documents through
 * LibreOffice, and sends them to the print spooler and counts its jobs. A template is read whole
 * into memory, and its fillable parts are cut once into segments; each copy is then written from
 * those segments with its own values, the other entries passing through unchanged. External
 * programs all run through the installed Executor, and the queue count and the waiting can be
 * replaced in the same way. Failures are thrown as std::runtime_error by falha, except where a
 * function has a neutral answer.
 */
#include "platform/core/DocumentoOffice.h"

#include "platform/core/PrivateTempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <stdexcept>
#include <zip.h>

namespace Office {

namespace {

[[noreturn]] void falha(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

// A zip archive read from memory; the entries in their order.
struct Entrada
{
    QString nome;
    QByteArray dados;
};

// Content that does not open as a zip gives an empty list, while an entry that cannot be read
// inside a valid zip throws. Callers tell the two apart: the empty list simply leads to an unknown
// type.
std::vector<Entrada> leZip(const QByteArray &conteudo)
{
    zip_error_t erro;
    zip_error_init(&erro);
    // The zero means libzip borrows the bytes without freeing them, so conteudo must stay alive
    // until the archive is closed.
    zip_source_t *fonte = zip_source_buffer_create(conteudo.constData(), zip_uint64_t(conteudo.size()), 0, &erro);
    if (!fonte) {
        zip_error_fini(&erro);
        return {};
    }
    zip_t *arquivo = zip_open_from_source(fonte, ZIP_RDONLY, &erro);
    zip_error_fini(&erro);
    if (!arquivo) {
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(fonte);
        return {};
    }
    std::vector<Entrada> entradas;
    const zip_int64_t total = zip_get_num_entries(arquivo, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        Entrada e;
        e.nome = QString::fromUtf8(zip_get_name(arquivo, zip_uint64_t(i), 0));
        {
            zip_stat_t st;
            zip_stat_init(&st);
            zip_file_t *f = zip_fopen_index(arquivo, zip_uint64_t(i), 0);
            if (zip_stat_index(arquivo, zip_uint64_t(i), 0, &st) != 0 || !f) {
                if (f)
                    zip_fclose(f);
                zip_close(arquivo);
                falha(QStringLiteral("Não foi possível ler %1 do documento.").arg(e.nome));
            }
            e.dados.resize(qsizetype(st.size));
            const zip_int64_t lidos = zip_fread(f, e.dados.data(), st.size);
            zip_fclose(f);
            // A short read counts as a failure, so a truncated entry never enters the list as if
            // complete.
            if (lidos != zip_int64_t(st.size)) {
                zip_close(arquivo);
                falha(QStringLiteral("Não foi possível ler %1 do documento.").arg(e.nome));
            }
        }
        entradas.push_back(std::move(e));
    }
    // Nothing was changed, so the archive is dropped without any attempt to write.
    zip_discard(arquivo);
    return entradas;
}

// An ODT is known by the content of its mimetype entry, a DOCX by having both its content types
// and its main document. The prefix test also takes in longer types such as that of an ODT
// template.
TipoDocumento tipoDasEntradas(const std::vector<Entrada> &entradas, const QByteArray &mimetype)
{
    bool contentTypes = false, documento = false;
    for (const Entrada &e : entradas) {
        contentTypes |= e.nome == QLatin1String("[Content_Types].xml");
        documento |= e.nome == QLatin1String("word/document.xml");
    }
    if (mimetype.startsWith("application/vnd.oasis.opendocument.text"))
        return TipoDocumento::ODT;
    if (contentTypes && documento)
        return TipoDocumento::DOCX;
    return TipoDocumento::Desconhecido;
}

// ODT keeps page headers and footers in styles.xml. Word puts them in numbered parts, so
// word/header2.xml is accepted, while word/footnotes.xml is not.
bool parteDePreenchimento(TipoDocumento tipo, const QString &nome)
{
    if (tipo == TipoDocumento::ODT)
        return nome == QLatin1String("content.xml") || nome == QLatin1String("styles.xml");
    static const QRegularExpression partesWord(QStringLiteral("^word/(document|header\\d*|footer\\d*)\\.xml$"));
    return partesWord.match(nome).hasMatch();
}

// Turns the XML text of a segment into plain characters, so that markers, whose angle brackets are
// escaped in the file, can be searched for. It makes a single pass: "&amp;lt;" becomes "&lt;" and
// is not decoded a second time.
QString desescapa(QByteArrayView bruto)
{
    const QString t = QString::fromUtf8(bruto);
    if (!t.contains(QLatin1Char('&')))
        return t;
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] != QLatin1Char('&')) {
            r += t[i];
            continue;
        }
        const qsizetype fim = t.indexOf(QLatin1Char(';'), i);
        if (fim < 0) {
            r += t[i];
            continue;
        }
        const QStringView ent = QStringView(t).mid(i + 1, fim - i - 1);
        if (ent == u"lt")
            r += QLatin1Char('<');
        else if (ent == u"gt")
            r += QLatin1Char('>');
        else if (ent == u"amp")
            r += QLatin1Char('&');
        else if (ent == u"quot")
            r += QLatin1Char('"');
        else if (ent == u"apos")
            r += QLatin1Char('\'');
        else if (ent.startsWith(u"#x") || ent.startsWith(u"#X"))
            r += QString::fromUcs4(std::u32string(1, char32_t(ent.mid(2).toUInt(nullptr, 16))).c_str(), 1);
        else if (ent.startsWith(u"#"))
            r += QString::fromUcs4(std::u32string(1, char32_t(ent.mid(1).toUInt())).c_str(), 1);
        else {
            r += t.mid(i, fim - i + 1);
        }
        i = fim;
    }
    return r;
}

// Quotes stay as they are, since the output is element text and not an attribute. Testing byte by
// byte cannot split a character, because every byte of a UTF-8 multi-byte sequence is above 0x7F.
void escapa(QByteArray &saida, const QString &texto)
{
    const QByteArray u = texto.toUtf8();
    for (char c : u) {
        switch (c) {
        case '&': saida += "&amp;"; break;
        case '<': saida += "&lt;"; break;
        case '>': saida += "&gt;"; break;
        default: saida += c;
        }
    }
}

// "<w:t xml:space=..." -> "w:t"; "</w:t>" -> "w:t".
QByteArrayView nomeElemento(QByteArrayView marca)
{
    qsizetype i = 1;
    if (i < marca.size() && marca[i] == '/')
        ++i;
    qsizetype f = i;
    // A slash also ends the name, so a self-closed tag without a space gives the same name as an
    // open one.
    while (f < marca.size() && marca[f] != ' ' && marca[f] != '>' && marca[f] != '/' && marca[f] != '\t'
           && marca[f] != '\n' && marca[f] != '\r')
        ++f;
    return marca.sliced(i, f - i);
}

} // namespace

// Answers "unknown" for a damaged archive too, instead of throwing, so it can be asked about any
// bytes.
TipoDocumento TipoDoConteudo(const QByteArray &conteudo)
{
    try {
        const std::vector<Entrada> entradas = leZip(conteudo);
        QByteArray mimetype;
        for (const Entrada &e : entradas)
            if (e.nome == QLatin1String("mimetype"))
                mimetype = e.dados;
        return tipoDasEntradas(entradas, mimetype);
    } catch (const std::exception &) {
        return TipoDocumento::Desconhecido;
    }
}

// Only the opening bytes are looked at; whether the rest can be converted shows only in Converte.
bool ConversivelParaODT(const QByteArray &conteudo)
{
    // The compound-file signature of Word 97 and the opening of an RTF.
    static const QByteArray composto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return conteudo.startsWith(composto) || conteudo.startsWith("{\\rtf");
}

QString Extensao(TipoDocumento tipo)
{
    switch (tipo) {
    case TipoDocumento::ODT: return QStringLiteral("odt");
    case TipoDocumento::DOCX: return QStringLiteral("docx");
    default: return {};
    }
}

// One fillable part: its markup and text segments, and for the segments a
// marker touches, the pieces (literal text or a marker's name) they become.
struct ModeloOffice::Parte
{
    struct Peca
    {
        QString texto;     // literal text
        QString marcador;  // a marker's name; empty for literal text
    };
    // A stretch of the part, either one piece of markup or the text between two. Laid end to end,
    // the segments give the part back byte for byte.
    struct Segmento
    {
        // A view into xml, so xml must not be modified once analisa has run.
        QByteArrayView bruto;         // as written in the part
        std::vector<Peca> pecas;      // rewritten text; empty: write bruto
        // This flag, not the list, decides what preenche writes. A rewritten segment without
        // pieces comes out empty, which is how the tail of a marker split over several runs
        // disappears.
        bool reescrito = false;
    };
    // Index in the archive's entry list; GravaCopia uses it to put the filled part back in its
    // place.
    int entrada = -1;
    QByteArray xml;
    std::vector<Segmento> segmentos;
    QStringList marcadores;

    // Cuts xml into segments in one pass and collects the text of each paragraph, handing it to
    // fechaParagrafo when the paragraph closes. It recognises only the tags it needs and keeps
    // everything else as raw markup.
    void analisa(TipoDocumento tipo)
    {
        const QByteArrayView paragrafo1 = tipo == TipoDocumento::DOCX ? QByteArrayView("w:p") : QByteArrayView("text:p");
        const QByteArrayView paragrafo2 = tipo == TipoDocumento::DOCX ? QByteArrayView("w:p") : QByteArrayView("text:h");
        struct Aberto
        {
            std::vector<int> textos;
        };
        // Paragraphs can nest, as with a text box inside one. Each level gathers its own text, so
        // a marker is never joined from an outer and an inner paragraph.
        std::vector<Aberto> pilha;
        int dentroDeTexto = 0;  // DOCX: inside <w:t>
        // Reading through a const reference keeps QByteArray from detaching; xml shares its buffer
        // with the entry list, and a detach would move it away from views already taken.
        const QByteArray &todo = xml;
        const auto vista = [&](qsizetype de, qsizetype n) { return QByteArrayView(todo.constData() + de, n); };
        qsizetype i = 0;
        while (i < todo.size()) {
            if (todo[i] == '<') {
                qsizetype f = todo.indexOf('>', i);
                // A comment may contain ">", so it ends only at its own closing mark; c + 2 is the
                // last character of that mark. An unclosed one runs to the end of the part.
                if (vista(i, todo.size() - i).startsWith("<!--")) {
                    const qsizetype c = todo.indexOf("-->", i);
                    f = c < 0 ? todo.size() - 1 : c + 2;
                }
                if (f < 0)
                    f = todo.size() - 1;
                const QByteArrayView marca = vista(i, f - i + 1);
                segmentos.push_back(Segmento{marca, {}, false});
                if (marca.size() > 1 && marca[1] != '?' && marca[1] != '!') {
                    const bool fecha = marca[1] == '/';
                    const bool vazio = marca.endsWith("/>");
                    const QByteArrayView nome = nomeElemento(marca);
                    const bool ehParagrafo = nome == paragrafo1 || nome == paragrafo2;
                    // A self-closed paragraph has no closing tag, so pushing it would leave a
                    // level on the stack that nothing removes.
                    if (ehParagrafo && !vazio) {
                        if (fecha) {
                            if (!pilha.empty()) {
                                fechaParagrafo(pilha.back().textos);
                                pilha.pop_back();
                            }
                        } else {
                            pilha.push_back({});
                        }
                    } else if (tipo == TipoDocumento::DOCX && nome == "w:t" && !vazio) {
                        dentroDeTexto += fecha ? -1 : 1;
                    }
                }
                i = f + 1;
            } else {
                qsizetype f = todo.indexOf('<', i);
                if (f < 0)
                    f = todo.size();
                segmentos.push_back(Segmento{vista(i, f - i), {}, false});
                // In DOCX only text inside w:t counts, which leaves out white space between tags
                // and field instructions. In ODT all text within the paragraph counts.
                const bool conta = !pilha.empty() && (tipo != TipoDocumento::DOCX || dentroDeTexto > 0);
                // Indexes are kept instead of pointers because segmentos still grows and may move
                // its elements.
                if (conta)
                    pilha.back().textos.push_back(int(segmentos.size() - 1));
                i = f;
            }
        }
    }

    // Joins the paragraph's texts, finds the markers in the joined string and maps them back to
    // the segments. This is needed because editors split a marker typed in one go over several
    // runs when formatting or spelling marks intervene.
    void fechaParagrafo(const std::vector<int> &textos)
    {
        if (textos.empty())
            return;
        QString todo;
        // Where each segment starts in the joined text, counted after unescaping, so that it
        // agrees with the positions of the matches.
        std::vector<qsizetype> inicios;
        std::vector<QString> planos;
        for (int s : textos) {
            inicios.push_back(todo.size());
            planos.push_back(desescapa(segmentos[size_t(s)].bruto));
            todo += planos.back();
        }
        if (!todo.contains(QLatin1String("<<")))
            return;
        // The name needs at least one character and may hold no angle bracket; spaces inside it
        // are kept as part of the name.
        static const QRegularExpression marcador(QStringLiteral("<<([^<>]+)>>"));
        struct Achado
        {
            qsizetype inicio, fim;
            QString nome;
        };
        std::vector<Achado> achados;
        for (auto it = marcador.globalMatch(todo); it.hasNext();) {
            const auto m = it.next();
            achados.push_back({m.capturedStart(), m.capturedEnd(), m.captured(1)});
            if (!marcadores.contains(m.captured(1)))
                marcadores << m.captured(1);
        }
        if (achados.empty())
            return;
        // proximo is the first marker not yet written out, and pulaAte the end of the last one
        // written; characters before pulaAte belong to that marker and are dropped.
        size_t proximo = 0;
        qsizetype pulaAte = -1;
        for (size_t k = 0; k < textos.size(); ++k) {
            Segmento &seg = segmentos[size_t(textos[k])];
            const qsizetype ini = inicios[k], fim = ini + planos[k].size();
            // With the runs "Sr. <<NO" and "ME>> ok", the marker spans 4 to 12. The first run
            // becomes "Sr. " and the marker, and sets pulaAte to 12; the second starts at 8, so it
            // is rewritten too and keeps only " ok". The value thus takes the formatting of the
            // run where the marker begins.
            if (pulaAte <= ini && (proximo >= achados.size() || achados[proximo].inicio >= fim))
                continue;  // untouched
            seg.reescrito = true;
            QString literal;
            for (qsizetype p = ini; p < fim; ++p) {
                if (p < pulaAte)
                    continue;
                if (proximo < achados.size() && p == achados[proximo].inicio) {
                    if (!literal.isEmpty())
                        seg.pecas.push_back({literal, {}});
                    literal.clear();
                    // The marker's own text goes along, so preenche can write it back when no
                    // value is given.
                    seg.pecas.push_back({todo.mid(achados[proximo].inicio, achados[proximo].fim - achados[proximo].inicio),
                                         achados[proximo].nome});
                    pulaAte = achados[proximo].fim;
                    ++proximo;
                    continue;
                }
                literal += todo[p];
            }
            // Literal text after the last marker of the segment, or all that remains once a
            // marker's tail is skipped.
            if (!literal.isEmpty())
                seg.pecas.push_back({literal, {}});
        }
    }

    // Leaves the part untouched, so one template can fill many copies with different values.
    QByteArray preenche(const QHash<QString, QString> &valores) const
    {
        QByteArray saida;
        saida.reserve(xml.size() + xml.size() / 8);
        for (const Segmento &seg : segmentos) {
            if (!seg.reescrito) {
                saida += seg.bruto;
                continue;
            }
            for (const Peca &p : seg.pecas) {
                if (p.marcador.isEmpty()) {
                    escapa(saida, p.texto);
                    continue;
                }
                const auto v = valores.constFind(p.marcador);
                // A name missing from valores leaves its marker visible in the copy, while a name
                // with an empty value removes it. Values are escaped, so they cannot bring in
                // markup of their own.
                escapa(saida, v == valores.cend() ? p.texto : *v);
            }
        }
        return saida;
    }
};

struct ModeloOffice::Entradas
{
    std::vector<Entrada> lista;
};

// The type must be known before the parts are chosen, because it decides both which entries are
// fillable and which tags mark their paragraphs.
ModeloOffice::ModeloOffice(const QByteArray &conteudo) : m_zip(std::make_unique<Entradas>())
{
    m_zip->lista = leZip(conteudo);
    const std::vector<Entrada> &entradas = m_zip->lista;
    QByteArray mimetype;
    for (const Entrada &e : entradas)
        if (e.nome == QLatin1String("mimetype"))
            mimetype = e.dados;
    m_tipo = tipoDasEntradas(entradas, mimetype);
    if (m_tipo == TipoDocumento::Desconhecido)
        falha(QStringLiteral("O modelo não é um documento ODT ou DOCX."));
    for (size_t i = 0; i < entradas.size(); ++i) {
        if (!parteDePreenchimento(m_tipo, entradas[i].nome))
            continue;
        auto parte = std::make_unique<Parte>();
        parte->entrada = int(i);
        parte->xml = entradas[i].dados;
        parte->analisa(m_tipo);
        m_partes.push_back(std::move(parte));
    }
}

// Defined here, where Parte and Entradas are complete types, as the unique pointers need in order
// to delete them.
ModeloOffice::~ModeloOffice() = default;

// The same name in several parts is listed once, in the order of its first appearance.
QStringList ModeloOffice::Marcadores() const
{
    QStringList todos;
    for (const auto &p : m_partes)
        for (const QString &m : p->marcadores)
            if (!todos.contains(m))
                todos << m;
    return todos;
}

void ModeloOffice::GravaCopia(const QString &caminho, const QHash<QString, QString> &valores) const
{
    const std::vector<Entrada> &entradas = m_zip->lista;
    // libzip reads these buffers only inside zip_close, so they must live until then; the filled
    // parts have no other owner.
    std::vector<QByteArray> dados(entradas.size());
    for (size_t i = 0; i < entradas.size(); ++i)
        dados[i] = entradas[i].dados;  // shared, not copied
    for (const auto &p : m_partes)
        dados[size_t(p->entrada)] = p->preenche(valores);

    int codigo = 0;
    QFile::remove(caminho);
    zip_t *destino = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!destino)
        falha(QStringLiteral("Não foi possível gravar o documento %1.").arg(caminho));
    for (size_t i = 0; i < entradas.size(); ++i) {
        zip_source_t *fonte = zip_source_buffer(destino, dados[i].constData(), zip_uint64_t(dados[i].size()), 0);
        const QByteArray nome = entradas[i].nome.toUtf8();
        // A successful add hands the source over to the archive; only after a failed one is it
        // freed here.
        const zip_int64_t indice = fonte ? zip_file_add(destino, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (indice < 0) {
            if (fonte)
                zip_source_free(fonte);
            zip_discard(destino);
            falha(QStringLiteral("Não foi possível gravar o documento %1.").arg(caminho));
        }
        // The ODT's mimetype entry is stored, first, as the format wants it.
        if (entradas[i].nome == QLatin1String("mimetype"))
            zip_set_file_compression(destino, zip_uint64_t(indice), ZIP_CM_STORE, 0);
    }
    // libzip writes into a temporary file beside the target and renames it.
    if (zip_close(destino) != 0) {
        // The message belongs to the archive, so it is copied before the discard. A failed
        // zip_close leaves the archive open, which makes the discard necessary.
        const QString texto = QString::fromUtf8(zip_strerror(destino));
        zip_discard(destino);
        falha(QStringLiteral("Não foi possível gravar o documento %1: %2").arg(caminho, texto));
    }
}

namespace {

class ExecutorSistema final : public Executor
{
public:
    QString Localiza(const QString &programa) override { return QStandardPaths::findExecutable(programa); }
    ResultadoProcesso Executa(const QString &programa, const QStringList &argumentos, int timeoutMs) override
    {
        ResultadoProcesso r;
        QProcess p;
        p.setProgram(programa);
        p.setArguments(argumentos);
        // Keeps error output out of saida, whose lines TrabalhosNaFila counts as jobs.
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start();
        if (!p.waitForStarted(timeoutMs))
            return r;
        // The limit applies to starting and to finishing separately, so a call may take up to
        // twice timeoutMs, plus the second given to the killed process to end.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished(1000);
            return r;
        }
        // A process that crashed is also reported as not started, so callers need only test
        // iniciado and the exit code.
        r.iniciado = p.exitStatus() == QProcess::NormalExit;
        r.codigo = p.exitCode();
        r.saida = p.readAllStandardOutput();
        return r;
    }
};

Executor *&executorInstalado()
{
    static Executor *e = nullptr;
    return e;
}

ContaFila &filaInstalada()
{
    static ContaFila f;
    return f;
}

Espera &esperaInstalada()
{
    static Espera e;
    return e;
}

// Both limits are in milliseconds: two minutes for a conversion, half a minute for a spooler
// command.
constexpr int kTempoConversao = 120000;
constexpr int kTempoSpooler = 30000;

} // namespace

Executor &Executor::Instance()
{
    static ExecutorSistema sistema;
    return executorInstalado() ? *executorInstalado() : sistema;
}

// Ownership stays with the caller, so an executor must live as long as it is installed. Passing
// null brings the system one back; the returned pointer lets a caller restore the previous one.
Executor *Executor::Install(Executor *executor)
{
    Executor *anterior = executorInstalado();
    executorInstalado() = executor;
    return anterior;
}

// Tries soffice first; an empty result means neither name was found.
QString ProgramaLibreOffice()
{
    for (const char *nome : {"soffice", "libreoffice"}) {
        const QString caminho = Executor::Instance().Localiza(QLatin1String(nome));
        if (!caminho.isEmpty())
            return caminho;
    }
    return {};
}

// Returns the path of the new file in pasta, or throws when LibreOffice is absent, fails, runs out
// of time or leaves no file.
QString Converte(const QString &arquivo, const QString &formato, const QString &pasta)
{
    const QString programa = ProgramaLibreOffice();
    if (programa.isEmpty())
        falha(QStringLiteral("LibreOffice não está instalado."));
    // A profile of the module's own, so a LibreOffice the user has open
    // does not take the conversion over.
    const QString perfil = QUrl::fromLocalFile(PrivateTempFolder::Path() + QStringLiteral("libreoffice")).toString();
    const QStringList argumentos{QStringLiteral("-env:UserInstallation=") + perfil,
                                 QStringLiteral("--headless"),
                                 QStringLiteral("--norestore"),
                                 QStringLiteral("--convert-to"),
                                 formato,
                                 QStringLiteral("--outdir"),
                                 pasta,
                                 arquivo};
    const ResultadoProcesso r = Executor::Instance().Executa(programa, argumentos, kTempoConversao);
    // LibreOffice names the result itself: "carta.v2.odt" to "pdf" gives "carta.v2.pdf". So
    // formato must be a bare extension, since a filter name added to it would end up in the
    // expected file name.
    const QString convertido = QDir(pasta).filePath(QFileInfo(arquivo).completeBaseName() + QLatin1Char('.') + formato);
    if (!r.iniciado || r.codigo != 0 || !QFileInfo::exists(convertido))
        falha(QStringLiteral("Não foi possível converter %1 para %2.").arg(QFileInfo(arquivo).fileName(), formato));
    return convertido;
}

// Success means that the spooler accepted the job, not that it was printed. Without a printer name
// lp uses its default, and a count below one becomes one copy.
void Imprime(const QString &arquivo, const QString &impressora, int copias)
{
    QStringList argumentos;
    if (!impressora.isEmpty())
        argumentos << QStringLiteral("-d") << impressora;
    // The double dash ends the options, so a file name starting with a dash is still read as a
    // file.
    argumentos << QStringLiteral("-n") << QString::number(qMax(1, copias)) << QStringLiteral("--") << arquivo;
    const ResultadoProcesso r = Executor::Instance().Executa(QStringLiteral("lp"), argumentos, kTempoSpooler);
    if (!r.iniciado || r.codigo != 0)
        falha(QStringLiteral("A impressora não aceitou %1.").arg(QFileInfo(arquivo).fileName()));
}

// A failed lpstat counts as zero, the same answer as an empty queue, so zero does not prove that
// the spooler is reachable.
int TrabalhosNaFila(const QString &impressora)
{
    if (filaInstalada())
        return filaInstalada()(impressora);
    QStringList argumentos{QStringLiteral("-o")};
    if (!impressora.isEmpty())
        argumentos << impressora;
    const ResultadoProcesso r = Executor::Instance().Executa(QStringLiteral("lpstat"), argumentos, kTempoSpooler);
    if (!r.iniciado || r.codigo != 0)
        return 0;
    // lpstat writes one line per job. Two jobs with a final line break split into three pieces,
    // the last one empty, and count as 2.
    int linhas = 0;
    for (const QByteArray &l : r.saida.split('\n'))
        linhas += l.trimmed().isEmpty() ? 0 : 1;
    return linhas;
}

ContaFila InstalaFila(ContaFila fila)
{
    ContaFila anterior = std::move(filaInstalada());
    filaInstalada() = std::move(fila);
    return anterior;
}

// Blocks the calling thread for the whole time unless a replacement is installed.
void Aguarda(int ms)
{
    if (esperaInstalada())
        esperaInstalada()(ms);
    else
        QThread::msleep(ulong(ms));
}

// Returns the replaced function so a caller can put it back; an empty one restores the real sleep.
Espera InstalaEspera(Espera espera)
{
    Espera anterior = std::move(esperaInstalada());
    esperaInstalada() = std::move(espera);
    return anterior;
}

} // namespace Office
