#version 130

// The quad's picture in the widget's state colour ("SelectionColor"), faded with the menu
// ("OpacityColor").
uniform sampler2D elemTex;
uniform sampler2D modTex;
uniform vec4 modColor;
uniform vec4 SelectionColor;
uniform vec4 OpacityColor;

in vec2 vTexCoord;

out vec4 fragColour;

void main()
{
	fragColour = texture(elemTex, vTexCoord) * texture(modTex, vTexCoord) * modColor * SelectionColor * OpacityColor;
}
