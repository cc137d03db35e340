#pragma once
// Which query column feeds which JSON key of the bank-slip registration
// service, and how its value is written: mapping lists of entries, built
// when the module loads and freed by LibExit (platform/core/GlobaisModulo).
// The two builders of the registration client read a row through them: the
// registration builder (title records) and the print builder (print
// requests). Whole-row conversion for the webhook is another thing
// (integrations/core/DadosParaJson); both share the JSON type and the
// column kinds (IsIntegerType, IsFloatType).
#include "platform/core/JsonOrdenado.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TDataSet;

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON
{
public:
    TDeDadosParaJSON(QString nomeColunaDataSet, QString nomeColunaAPI, TJSONTipoCampo tipoDoCampoJSON)
        : FNomeColunaDataSet(std::move(nomeColunaDataSet)), FNomeColunaAPI(std::move(nomeColunaAPI)),
          FTipoDoCampoJSON(tipoDoCampoJSON)
    {
    }

    // Empty when no column supplies the value.
    const QString &NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString &nome) { FNomeColunaDataSet = nome; }
    const QString &NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString &nome) { FNomeColunaAPI = nome; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo tipo) { FTipoDoCampoJSON = tipo; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// An ordered list of text keys, each owning one entry; keys may repeat
// (entries without a column share the empty key) and are looked up without
// regard to case, the first match winning.
class TListaDeDadosParaJSON
{
public:
    void Adiciona(const QString &chave, std::unique_ptr<TDeDadosParaJSON> entrada);
    int Count() const { return int(m_itens.size()); }
    const QString &Chave(int indice) const { return m_itens.at(size_t(indice)).chave; }
    const TDeDadosParaJSON &Entrada(int indice) const { return *m_itens.at(size_t(indice)).entrada; }
    // Null when no key matches.
    const TDeDadosParaJSON *Localiza(const QString &chave) const;

private:
    struct Item
    {
        QString chave;
        std::unique_ptr<TDeDadosParaJSON> entrada;
    };
    std::vector<Item> m_itens;
};

// The five lists, in the order they are built; null after LibExit.
extern TListaDeDadosParaJSON *CamposBoleto;     // title record sent for registration (58 entries)
extern TListaDeDadosParaJSON *CamposImpressao;  // print request: TipoImpressao
extern TListaDeDadosParaJSON *CamposCedente;    // beneficiary record (no source columns)
extern TListaDeDadosParaJSON *CamposConta;      // bank-account record (no source columns)
extern TListaDeDadosParaJSON *CamposConvenio;   // agreement record (no source columns)

void CriaListasDeDadosParaJSON();
void LiberaListasDeDadosParaJSON();

enum class TConstrutorJSON { Registro, Impressao };

// The value of the entry's member for the dataset's current row, by the
// builder's rules; nothing when the member is left out. A column the row
// lacks, or an entry without column, gives the kind's default.
std::optional<TJson> ValorDeDadosParaJSON(const TDeDadosParaJSON &entrada, const TDataSet &dados,
                                          TConstrutorJSON construtor);
// Adds to the object one member per entry of the list, in list order.
void AdicionaMembrosJSON(TJson &objeto, const TListaDeDadosParaJSON &lista, const TDataSet &dados,
                         TConstrutorJSON construtor);
