# The game's source folders in build order; the desktop build (Game.cmake) and the browser page
# (Web.cmake) both compile these.
set(MAKEOVER_GAME_FOLDERS services core widgets painter avatar stream candy merge ui day autoplay)
