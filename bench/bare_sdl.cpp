// The yardstick of the whole-process benchmark: a bare SDL2 program with the
// same 640 x 480 window, presenting an unchanged texture 30 times a second
// through the framebuffer path (the software renderer), until it is closed.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("bare SDL2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480) : nullptr;
  if (texture == nullptr) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> pixels(640 * 480);
  for (int i = 0; i < 640 * 480; ++i) pixels[i] = (i / 640 / 16 + i % 640 / 8) % 2 ? 0xFFFFFFFF : 0xFF000000;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);

  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1'000'000 / 30);
  auto next_frame = Clock::now();
  for (;;) {
    const auto now = Clock::now();
    if (now >= next_frame) {
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      next_frame += period;
      if (next_frame <= now) next_frame = now + period;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_frame - Clock::now()).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait > 1 ? static_cast<int>(wait) : 1)) {
      do {
        // Ends at once, as the game's window does; SDL_Quit would leave
        // SDL's D-Bus connection behind for a leak checker to report.
        if (event.type == SDL_QUIT) {
          SDL_DestroyWindow(window);
          std::_Exit(0);
        }
      } while (SDL_PollEvent(&event));
    }
  }
}
