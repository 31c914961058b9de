'use strict';
// Presenter mode, for a projector: F5 (which many presenters send) turns it on in the program, which answers
// with its figures a line each; the page then gives the picture the whole screen where the
// browser allows it (else the whole window) and shows those figures in large type beside it.
// The keys a wireless presenter sends (Page Down, Page Up, B) reach the program as every key
// does; what they mean is the program's. Esc, or leaving the browser's full screen, ends it.

(function () {
  const $ = (id) => document.getElementById(id);
  const juego = $('juego');
  const cifras = $('presentador');
  const programa = window.Module;
  if (!juego || !cifras || !programa) {
    return;
  }
  let activo = false;
  // Whether the mode took the browser's full screen, which it then gives back.
  let tomada = false;

  // Another size of the screen: the page lays the picture out again, as after a resize.
  const redimensionar = () => window.dispatchEvent(new Event('resize'));

  async function tomarLaPantalla() {
    try {
      if (document.fullscreenEnabled && !document.fullscreenElement) {
        await juego.requestFullscreen();
        tomada = true;
        // Esc may have ended the mode while the browser was giving the screen.
        if (!activo) {
          dejarLaPantalla();
          return;
        }
      }
    } catch (e) {
      // Refused by the browser (no gesture, an iframe): the whole window instead.
    }
    redimensionar();
  }

  function dejarLaPantalla() {
    if (tomada && document.fullscreenElement === juego) {
      document.exitFullscreen().catch(() => {});
    }
    tomada = false;
    redimensionar();
  }

  // Held, the last line says so.
  function escribir(lineas, enPausa) {
    const filas = lineas.map((linea, i) => {
      const p = document.createElement('p');
      p.textContent = linea;
      p.classList.toggle('pausa', enPausa && i === lineas.length - 1);
      return p;
    });
    cifras.replaceChildren(...filas);
  }

  const antes = programa.alPresentar;
  programa.alPresentar = (si, lineas, enPausa) => {
    if (antes) {
      antes(si, lineas, enPausa);
    }
    escribir(lineas, enPausa);
    if (si === activo) {
      return;
    }
    activo = si;
    juego.classList.toggle('presentando', si);
    cifras.hidden = !si;
    if (si) {
      tomarLaPantalla();
    } else {
      dejarLaPantalla();
    }
  };

  // The browser's Esc leaves its full screen without telling the page the key: the mode ends too.
  // A screen the page gave back itself may be left only after F5 has turned the mode on again:
  // then the mode takes it anew.
  document.addEventListener('fullscreenchange', () => {
    if (!activo || document.fullscreenElement) {
      return;
    }
    if (tomada && programa.teclado) {
      tomada = false;
      programa.teclado.tecla('F5');
    } else if (!tomada) {
      tomarLaPantalla();
    }
  });
})();
