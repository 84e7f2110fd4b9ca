// The yardstick for the browser's start-up figures: the least Emscripten page that shows one
// box of the splash window's size, made by its WebAssembly module.
#include <emscripten.h>

int main() {
    EM_ASM({
        var box = document.createElement('div');
        box.style.cssText = 'position:absolute;left:213px;top:194px;width:598px;height:351px;' +
                            'background:#c7edfc;font:17px serif';
        box.textContent = 'minimal';
        document.body.appendChild(box);
    });
    return 0;
}
