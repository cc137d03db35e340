#pragma once
// The slips of one run in one PDF. Each new slip's pages go into the run's
// document as the slip is made, so its faces and logos are written once and
// its pages go to the disk at once; at the end the document becomes the
// merged file. A slip the run did not draw (one stored by an earlier run)
// joins the merge with its own file's pages.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TPdfPage;

class TCobLotePDF
{
public:
    TCobLotePDF();
    ~TCobLotePDF();
    TCobLotePDF(const TCobLotePDF &) = delete;
    TCobLotePDF &operator=(const TCobLotePDF &) = delete;

    // The pages of the slip written to `arquivo`, drawn into the run's document.
    void Acrescentar(const QString &arquivo, const std::vector<TPdfPage> &paginas);
    // Joins the slips of `arquivos`, pages in list order, into the private
    // folder under the file-name part of `nome` (replacing a file there) and
    // returns its path. A file drawn into the run takes its drawn pages; any
    // other file its own. Once only; an empty list or a missing or broken
    // file raises.
    QString Juntar(const QStringList &arquivos, const QString &nome);

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
