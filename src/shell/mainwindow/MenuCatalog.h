#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace tarvelune {

// The main window's menus and toolbar as data: what each entry is called,
// which window it opens and the typed parameters it opens it with.
struct EntradaMenu {
    enum class Tipo { Menu, Janela, Separador, Saida };

    Tipo tipo = Tipo::Janela;
    QString chave;            // objectName of the action or menu
    QString legenda;          // the caption, exactly as shown
    QString janela;           // registry name of the window it opens
    bool modal = false;
    QString tituloJanela;     // caption given to the opened window, when it takes one
    QVariant parametros;      // the opened window's own parameter struct, when it takes one
    // The mode the window opens in. While the window is open in another mode
    // (the "modo" property it sets on itself), this entry and its toolbar
    // button are disabled.
    QString modo;
    // Only one window of this entry's at a time: while it is open this entry
    // (and every other that opens the same window) is disabled.
    bool umaAberta = false;
    QList<EntradaMenu> itens; // a menu's entries

    static EntradaMenu menu(QString chave, QString legenda, QList<EntradaMenu> itens);
    static EntradaMenu abre(QString chave, QString legenda, QString janela);
    static EntradaMenu separador(QString chave = {});
    static EntradaMenu saida(QString chave, QString legenda);

    EntradaMenu& comModal();
    EntradaMenu& comTitulo(QString titulo);
    EntradaMenu& comParametros(QVariant valores);
    EntradaMenu& comModo(QString modoJanela);
    EntradaMenu& comUmaAberta();
};

// The whole menu bar, from "Cadastros" to "Ajuda".
const QList<EntradaMenu>& arvoreMenus();

// The entry with that key anywhere in the tree; nullptr when there is none.
const EntradaMenu* entradaMenu(const QString& chave);

// The windows the menus name that this program does not have yet, each with
// why its entries stay grey. An entry whose window is registered is enabled
// (for administrators; the company entries for them only).
const QHash<QString, QString>& janelasAusentes();

// A button of the toolbar: it does what its menu entry does.
struct BotaoBarra {
    QString chave;            // the button's key (objectName)
    QString texto;
    QString entrada;          // key of the menu entry it stands for
    bool separadorDepois = false;
};
const QList<BotaoBarra>& botoesBarra();

// Keys of entries the loading changes.
namespace chaves {
inline constexpr const char* kBackup = "mnuFerBackup";
inline constexpr const char* kSeparadorBackup = "mnuFerSepBackup";
inline constexpr const char* kSobre = "mnuAjuSobre";
inline constexpr const char* kParametrosEmpresa = "mnuFerParametros";
inline constexpr const char* kDadosEmpresa = "mnuFerDadosEmpresa";
inline constexpr const char* kConfiguracaoNFe = "mnuFerConfiguracaoNFe";
inline constexpr const char* kSaida = "mnuSaida";
} // namespace chaves

} // namespace tarvelune
