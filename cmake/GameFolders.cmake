# The game's source folders in build order (which is the order of their static initialisers); the
# desktop build (Game.cmake) and the browser page (Web.cmake) both compile these.
set(MAKEOVER_GAME_FOLDERS services core widgets painter board avatar stream candy merge ui day autoplay)
