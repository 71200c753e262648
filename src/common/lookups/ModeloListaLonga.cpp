/*
 * A combo-box model that reads its rows page by page, each page a bounded query of its own.
 * carregar resets the model and reads the first page. As the view scrolls to the end it calls
 * canFetchMore and fetchMore, which read the next page through lerPagina; lerPagina appends the
 * rows and doubles the size of the next page. The editing overrides let the combo box's own clear
 * and addItem work on this model. montarListaLonga builds and loads the model and installs it on
 * the list, or empties the list and shows the error.
 */
#include "common/lookups/ModeloListaLonga.h"

#include "common/messages/ErrorReport.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"

#include <QComboBox>
#include <QListView>
#include <QSignalBlocker>

namespace tarvelune {

ModeloListaLonga::ModeloListaLonga(SqlStatement consulta, QString colunaId, std::function<QString(const Rows&)> texto,
                                   QString procedimento, QObject* parent, int tamanhoPagina)
    : QAbstractListModel(parent)
    , m_consulta(std::move(consulta))
    , m_colunaId(std::move(colunaId))
    , m_texto(std::move(texto))
    , m_procedimento(std::move(procedimento))
    , m_tamanhoInicial(qMax(1, tamanhoPagina))
    , m_tamanhoPagina(m_tamanhoInicial)
{
}

bool ModeloListaLonga::lerPagina()
{
    Database& banco = bancoAtual();
    // The offset is the number of entries already held, so each page starts where the one before
    // ended. comPagina fits the limit to the engine in use.
    Rows rows = banco.query(comPagina(m_consulta, banco.engine(), m_tamanhoPagina, m_entradas.size()));
    if (!rows.ok()) {
        m_erro = rows.error();
        m_fim = true;
        return false;
    }
    EntradasLista pagina;
    while (rows.next())
        pagina.append({m_texto(rows), QVariant::fromValue<qint64>(gfNuloInteiro(rows.value(m_colunaId)))});
    // A short page means no rows are left. A page that comes back exactly full leaves m_fim false,
    // so the next scroll runs one more query, which may return nothing.
    m_fim = pagina.size() < m_tamanhoPagina;
    // Worked example: starting at 40, the pages are 40, 80, 160, 320, 640, 1280, 2560, and then
    // 5000 from there on. If the initial size is above kPaginaMaxima, qMax makes the initial size
    // the cap, and the pages keep that size.
    m_tamanhoPagina = qMin(m_tamanhoPagina * 2, qMax(kPaginaMaxima, m_tamanhoInicial));
    // Rows are announced only when the page holds some, because an insert range with last below
    // first is invalid.
    if (!pagina.isEmpty()) {
        const int primeira = int(m_entradas.size());
        beginInsertRows({}, primeira, primeira + int(pagina.size()) - 1);
        m_entradas += pagina;
        endInsertRows();
    }
    return true;
}

bool ModeloListaLonga::carregar()
{
    // The reset wraps the clearing, so that attached views drop their rows before m_entradas
    // empties.
    beginResetModel();
    m_entradas.clear();
    m_fim = false;
    m_tamanhoPagina = m_tamanhoInicial;
    m_erro.clear();
    endResetModel();
    // Because the reset clears m_erro and m_fim, a failure from an earlier load does not stop a
    // reload.
    return lerPagina();
}

int ModeloListaLonga::rowCount(const QModelIndex& pai) const
{
    // The model is a flat list: no index has children.
    return pai.isValid() ? 0 : int(m_entradas.size());
}

QVariant ModeloListaLonga::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_entradas.size())
        return {};
    const EntradaLista& entrada = m_entradas.at(indice.row());
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entrada.texto;
    // UserRole carries the identifier, as in the lists that are filled whole.
    case Qt::UserRole:
        return entrada.id;
    default:
        return {};
    }
}

bool ModeloListaLonga::canFetchMore(const QModelIndex& pai) const
{
    return !pai.isValid() && !m_fim;
}

void ModeloListaLonga::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    const Ampulheta ampulheta;
    // A failed page sets m_fim, so the view stops asking and the error box is shown once. The
    // hourglass is released when the box clears it.
    if (!lerPagina())
        gfTratarErro(m_erro, nullptr, m_procedimento, QString::fromLatin1(kModuloPadrao));
}

bool ModeloListaLonga::removeRows(int linha, int quantidade, const QModelIndex& pai)
{
    // The range is rejected if it runs past the entries held. Removing all of them, as clear()
    // does, also stops further reads.
    if (pai.isValid() || linha < 0 || quantidade <= 0 || linha + quantidade > m_entradas.size())
        return false;
    beginRemoveRows({}, linha, linha + quantidade - 1);
    m_entradas.remove(linha, quantidade);
    endRemoveRows();
    // What was not read yet stays unread: the list is being emptied or refilled.
    m_fim = true;
    return true;
}

bool ModeloListaLonga::insertRows(int linha, int quantidade, const QModelIndex& pai)
{
    if (pai.isValid() || linha < 0 || quantidade <= 0 || linha > m_entradas.size())
        return false;
    beginInsertRows({}, linha, linha + quantidade - 1);
    // The new entries are blank; the combo box's addItem then fills them through setData.
    m_entradas.insert(linha, quantidade, EntradaLista{});
    endInsertRows();
    return true;
}

bool ModeloListaLonga::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || indice.row() >= m_entradas.size())
        return false;
    EntradaLista& entrada = m_entradas[indice.row()];
    // DisplayRole and EditRole share the one text, and any other role is refused.
    if (papel == Qt::DisplayRole || papel == Qt::EditRole)
        entrada.texto = valor.toString();
    else if (papel == Qt::UserRole)
        entrada.id = valor;
    else
        return false;
    emit dataChanged(indice, indice, {papel});
    return true;
}

bool montarListaLonga(QComboBox* lista, const SqlStatement& consulta, const QString& colunaId,
                      const std::function<QString(const Rows&)>& texto, const QString& procedimento)
{
    const Ampulheta ampulheta;
    auto* modelo = new ModeloListaLonga(consulta, colunaId, texto, procedimento, lista);
    // On failure the model is deleted before it is installed, the list is emptied, and the error
    // box names procedimento.
    if (!modelo->carregar()) {
        const QString erro = modelo->erro();
        delete modelo;
        preencherLista(lista, {});
        return gfTratarErro(erro, nullptr, procedimento, QString::fromLatin1(kModuloPadrao));
    }
    // With no list, the query is still run and checked, and the loaded model is discarded.
    if (!lista) {
        delete modelo;
        return true;
    }
    const QSignalBlocker quiet(lista);
    const QString digitado = lista->isEditable() ? lista->currentText() : QString();
    // A completer reads its whole model at once, which is what a long list
    // must not do; the typed prefix filters the list when it drops down.
    if (lista->completer())
        lista->setCompleter(nullptr);
    // The list owns its model, so setting the new one deletes the old.
    lista->setModel(modelo);
    if (auto* vista = qobject_cast<QListView*>(lista->view()))
        vista->setUniformItemSizes(true);
    // As in preencherLista, nothing is selected, and the saved typed text is put back for an
    // editable list.
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(digitado);
    return true;
}

} // namespace tarvelune
