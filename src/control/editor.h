#pragma once

// Editing the network on its picture at any prompt of the dialogue: a click on one node and
// then on another adds the link both ways, or takes it away if they were linked; with Shift the
// one way only. F4 gives the same by keyboard (the arrows move between the nodes, Enter picks,
// Shift+Enter picks one way). Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) undo and redo every change
// since the network
// was loaded, Ctrl+S saves it; a letter of GENERADORES with F4 on, or with Ctrl at any
// time, makes a whole network.
// The title says what the network is once it has been changed.

#include <string>

#include "platform/backend.h"

// What Ctrl+S did: the notice to show; when the network was saved, the name it goes by from now
// on (another than before when its own file could not be written and it went elsewhere).
struct Guardado {
    bool hecho = false;
    std::string aviso;
    std::string nombre;
};
// Where the front end puts the text of the network called `nombre`.
using GuardarRed = Guardado (*)(const std::string& nombre, const std::string& texto);

// Where Ctrl+S puts the network: the front end's way. With none, as at start, Ctrl+S does
// nothing.
void usar_guardado(GuardarRed guardar);
// Told the network's text after every change of its links (the page then shows its summary and
// compares on it); none, as at start, for the window.
void usar_al_editar(void (*al_editar)(const std::string& texto));

// The network's name: its file's, as given.
void nombrar_red(const std::string& nombre);

// The links now in `grafo` are the start of the edits: nothing to undo, no pick under way.
void empezar_edicion();

// The key at a prompt: true when editing took it.
bool atender_edicion(const plataforma::Tecla& t);

// The node whose icon holds the picture's point (x, y), or -1.
int nodo_en(int x, int y);

// No edits, no name and no way to save: as at the start of the program.
void reiniciar_edicion();
