/*
 * Fills combo boxes from queries. lerEntradas runs a statement on the current database and turns
 * each row into a text and an integer identifier. preencherLista puts those entries into a freshly
 * built model on the list, and montarLista joins the two under the hourglass. A failed read still
 * reaches preencherLista with no entries, so the list ends empty. The small helpers read column
 * text with Null as empty and give the typed prefix.
 */
#include "common/lookups/ListFill.h"

#include "common/messages/ErrorReport.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldValues.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QListView>
#include <QStandardItemModel>

namespace tarvelune {

void preencherLista(QComboBox* lista, const EntradasLista& entradas)
{
    if (!lista)
        return;
    // With signals blocked, swapping the model and clearing the selection send no index-change
    // signal to the form's handlers.
    const QSignalBlocker quiet(lista);
    // The typed text is saved before the model is replaced, so that it can be put back afterwards.
    const QString digitado = lista->isEditable() ? lista->currentText() : QString();

    auto* modelo = new QStandardItemModel(lista);
    QList<QStandardItem*> itens;
    itens.reserve(entradas.size());
    for (const EntradaLista& entrada : entradas) {
        auto* item = new QStandardItem(entrada.texto);
        item->setData(entrada.id, Qt::UserRole);
        itens.append(item);
    }
    // With no entries no column is appended, and the list gets an empty model.
    if (!itens.isEmpty())
        modelo->appendColumn(itens);
    // The list owns its model, so setting the new one deletes the old.
    lista->setModel(modelo);
    if (auto* vista = qobject_cast<QListView*>(lista->view()))
        vista->setUniformItemSizes(true); // one line of text each: no need to measure every row
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(digitado);
}

void esvaziarLista(QComboBox* lista)
{
    if (!lista)
        return;
    {
        const QSignalBlocker quiet(lista);
        lista->clear();
        lista->setCurrentIndex(-1);
        if (lista->isEditable())
            lista->setEditText(QString());
    }
    // The tag goes back to 0 together with the entries. This is done after the blocker's scope
    // ends.
    definirTagCampo(lista, 0);
}

QString textoDigitado(const QComboBox* lista)
{
    return lista ? lista->currentText().trimmed() : QString();
}

QString nomeSeguro(const QString& nome)
{
    return nomeTabelaSeguro(nome);
}

QString textoColuna(const Rows& linha, const QString& coluna)
{
    return gfNuloTexto(linha.value(coluna));
}

std::function<QString(const Rows&)> textoDaColuna(const QString& coluna)
{
    return [coluna](const Rows& linha) { return textoColuna(linha, coluna); };
}

bool lerEntradas(const SqlStatement& consulta, const QString& colunaId,
                 const std::function<QString(const Rows&)>& texto, const QString& procedimento,
                 EntradasLista& entradas)
{
    entradas.clear();
    Rows linhas = bancoAtual().query(consulta);
    if (!linhas.ok())
        return gfTratarErro(linhas.error(), nullptr, procedimento, QString::fromLatin1(kModuloPadrao));
    while (linhas.next())
        entradas.append({texto(linhas), QVariant::fromValue<qint64>(gfNuloInteiro(linhas.value(colunaId)))});
    return true;
}

bool montarLista(QComboBox* lista, const SqlStatement& consulta, const QString& colunaId,
                 const std::function<QString(const Rows&)>& texto, const QString& procedimento)
{
    const Ampulheta ampulheta;
    EntradasLista entradas;
    // The list is replaced even when the read failed, which empties it. lerEntradas has already
    // shown the error box by then.
    const bool lido = lerEntradas(consulta, colunaId, texto, procedimento, entradas);
    preencherLista(lista, entradas);
    return lido;
}

} // namespace tarvelune
